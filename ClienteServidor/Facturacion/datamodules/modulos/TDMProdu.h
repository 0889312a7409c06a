// The DMProdu data module: production datasets, their key procedures, the moulds database, and
// the production module's numbering, lookups, print queries and worked minutes.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMProdu {
public:
    explicit TDMProdu(ModulosDatos& aplicacion);
    ~TDMProdu();
    TDMProdu(const TDMProdu&) = delete;
    TDMProdu& operator=(const TDMProdu&) = delete;

    // The moulds database, one file for every company in the server folder. It comes first so
    // that what works on it is gone before it is.
    fb::Attachment DataCodigo;
    static constexpr const char* FicheroMoldes = "CodigosVelmorg.fdb";

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TProduccion;
    TIBDataGet FProduccion;
    fb::Transaction TCabOrdenPro;
    TIBDataGet FCabOrdenPro;
    fb::Transaction TLinOrdenPro;
    TIBDataGet FLinOrdenPro;
    fb::Transaction TLineasPro;
    TIBDataGet FLineasPro;
    fb::Transaction TMaquinasPro;
    TIBDataGet FMaquinasPro;
    fb::Transaction TPartesPro;
    TIBDataGet FPartesPro;
    fb::Transaction TFormatosPro;
    TIBDataGet FFormatosPro;
    fb::Transaction TConejo;
    TIBDataGet FConejo;
    fb::Transaction TCabTerceros;
    TIBDataGet FCabTerceros;
    fb::Transaction TLinTerceros;
    TIBDataGet FLinTerceros;
    // Print datasets: their select is replaced by the print queries below.
    fb::Transaction TRTemCabOrdenPro;
    TIBDataGet FTemCabOrdenPro;
    fb::Transaction TRTemLinOrdenPro;
    TIBDataGet FTemLinOrdenPro;
    fb::Transaction TrTemCabTerceros;
    TIBDataGet FTemCabTerceros;
    fb::Transaction TRTemLinTerceros;
    TIBDataGet FTemLinTerceros;
    // The Salida last chosen in the third-party document search; the screen lists from it on.
    QString SalidaBusqueda;
    // Mould codes, on the moulds database.
    fb::Transaction TCodigos;
    TIBDataGet FCodigos;

    // Key procedures: the new key in "COD".
    fb::Transaction TrNuevoProduccion;
    fb::Transaction TrNuevoEnvasado;
    fb::Transaction TRNuevoCabOrdenPro;
    fb::Transaction TRNuevoLinOrdenPro;
    fb::Transaction TRNuevoPartePro;
    fb::Transaction TrNuevoFormatoPro;
    fb::Transaction TRNuevoCodigosMoldes;
    TProcedimiento SPNuevoProduccion{&TrNuevoProduccion, "PRNUEVOPRODUCCION"};
    TProcedimiento SPNuevoEnvasado{&TrNuevoEnvasado, "PRNUEVOENVASADO"};
    TProcedimiento SPNuevoCabOrdenPro{&TRNuevoCabOrdenPro, "PRNUEVOCABORDENPRO"};
    TProcedimiento SPNuevoLinOrdenPro{&TRNuevoLinOrdenPro, "PRNUEVOLINORDENPRO"};
    TProcedimiento SPNUevoPartePro{&TRNuevoPartePro, "PRNUEVOPARTESPRO"};
    TProcedimiento SPNuevoFormatoPro{&TrNuevoFormatoPro, "PRNUEVOFORMATOPRO"};
    TProcedimiento SPNuevoCabTerceros{&TrNuevoFormatoPro, "PRNUEVOCABTERCEROS"};
    TProcedimiento SPNuevoLinTerceros{&TrNuevoFormatoPro, "PRNUEVOLINTERCEROS"};
    TProcedimiento SPNuevoCodigosMoldes{&TRNuevoCodigosMoldes, "PRNUEVOCODIGOSMOLDES"};

    // Last number of a series: the highest one, or the series followed by "00000"; the caller
    // adds one. Orders and work parts of any period, third-party documents of the working period.
    // A failed lookup answers the empty text.
    QString UltimoInOrden(const QString& Serie);
    QString UltimoExOrden(const QString& Serie);
    QString UltimoPartePro(const QString& Serie);
    QString UltimaSalidaTerceros(const QString& Serie);
    QString UltimaEntradaTerceros(const QString& Serie);

    // Whether a third-party document number is taken, in any period. A failed lookup answers
    // true, so that no duplicate number is accepted.
    bool ExisteSalidaTerceros(const QString& Salida);
    bool ExisteEntradaTerceros(const QString& Entrada);
    // The format code when the customer has that format, else 0.
    qint32 ExisteFormatoPro(qint32 CodigoFormato, qint32 Cliente);

    // Next free code (highest plus one, 1 on an empty table) and names of lines and machines.
    qint32 UltimaLineaPro();
    qint32 UltimaMaquinaPro();
    QString SacaNombreLineaPro(qint32 Codigo);
    QString SacaNombreMaquinaPro(qint32 Codigo);

    // Print queries: the list is cleared and filled; the caller adds its filter with bound values.
    void MontaSQLCabOrdenPro(QStringList& Lista);
    void MontaSQLListaOrdenProduccion(QStringList& Lista);
    void MontaSQLCabTerceros(QStringList& Lista);
    void MontaSQLLinTerceros(QStringList& Lista);

    // Minutes worked from the start to the end, less the lunch break (HoraIniFA:MinutoIniFA to
    // HoraFinFA:MinutoFinFA) wherever the work covers it; a start or an end inside the break
    // counts from the break's end or up to its start. Across days the same rule holds for each
    // day's stretch. An impossible time or date throws FuncionesTexto::ErrorConversion.
    qint32 CalculaMinutosTrabajo(quint16 HoraIni, quint16 MinutoIni, quint16 HoraFin, quint16 MinutoFin,
                                 const QString& DiaIni, const QString& DiaFin);

    // Registers the article's code in the moulds database, with its name and customer, unless it
    // is there already. Connects DataCodigo on first use; every failure leaves it unregistered.
    void AltaCodigoMolde(const QString& Articulo);
    // The moulds database's name: the server folder followed by the moulds file.
    QString NombreBaseMoldes() const;

    // Display of the short date columns: pairs of digits with the date separator while browsing.
    QString FProduccionFECHADOCUMENTOGetText(const fb::Field& Sender);
    QString FProduccionSIEMBRAGetText(const fb::Field& Sender);
    QString FCabOrdenProFECHAEMISIONGetText(const fb::Field& Sender);
    QString FPartesProFECHAGetText(const fb::Field& Sender);
    QString FCabTercerosFECHAGetText(const fb::Field& Sender);

private:
    QString UltimoNumero(TIBDataGet& Conjunto, const QStringList& Lineas, const QString& Serie);
    bool ExisteNumero(TIBDataGet& Conjunto, const QStringList& Lineas, const QString& Parametro,
                      const QString& Numero);
    qint32 SiguienteCodigo(TIBDataGet& Conjunto, const QString& Linea);
    QString SacaNombre(TIBDataGet& Conjunto, const QStringList& Lineas, qint32 Codigo);
};
