// The main data module: the one connection, the working date and period fixed at creation, the
// shared utility object and the public fields other modules and forms exchange through it. Its
// routines live in its parts, each a class of its own with what it works on given explicitly.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/AccesosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CamposBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/DisenosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/NumeracionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"

class TIBFunciones;
class TIBDataGet;
class ModulosDatos;

// One payment of a split collection at the counter.
struct TCobroMixto {
    qint32 FormaPago = 0;
    double Importe = 0;
    TextoLimitado<255> FechaCP;  // "dd/mm/yy"
};

// The composition root of the main module's parts: it owns them, in the order each needs the ones
// before it, and runs the connection, whose events reach every part. Code that only needs one
// part is given that part.
class TDMFactu : public CamposBusquedaFactu,
                 public ConexionFactu,
                 public ConjuntosFactu,
                 public ParametrosFactu,
                 public OpcionesFactu,
                 public NumeracionFactu,
                 public LineasFactu,
                 public DisenosFactu,
                 public ConsultasFactu,
                 public ImpresionFactu,
                 public AccesosFactu {
public:
    // Runs the creation steps; the module starts disconnected.
    explicit TDMFactu(ModulosDatos& aplicacion);
    // Commits what the datasets left open and disconnects.
    ~TDMFactu();
    TDMFactu(const TDMFactu&) = delete;
    TDMFactu& operator=(const TDMFactu&) = delete;

    // The window caption of a form: title, company (or warehouse when there are several),
    // period and working date.
    QString MontaTitulo(const QString& Titulo) const;

    // Ends the failed transaction of DataSet and/or Consulta (either may be null) and shows the
    // error: "Error de Relación " with the table of each constraint it names, or the text as is.
    void TrataErrorBaseDatos(const QString& Mensaje, TIBDataGet* DataSet, fb::Statement* Consulta);
    // The script's error events: they show the statement that failed.
    void ScriptFactuParseError(const QString& Error, const QString& SQLText, int LineIndex);
    void ScriptFactuExecuteError(const QString& Error, const QString& SQLText, int LineIndex, bool& Ignore);

    // ---- The statements and settings every connection gives the datasets of every module.

    // Select of the whole table, insert and update over the declared data fields (no WHERE line).
    // A dataset over a view that declares no fields gets them from the database once connected.
    void PreparaDataSet(TIBDataGet& DataSet);
    void PreparaConfiguracion();
    // Binds the datasets that a new company or period database needs to DataFactu again.
    void AsignaBaseDatos();
    void DataFactuBeforeConnect();
    void DataFactuAfterConnect();
    void DataFactuBeforeDisconnect();
    // FechaTraspase holds "ddmm": "dd/mm" while browsing, the digits while editing.
    static QString FTraspasesFECHATRASPASEGetText(const fb::Field& Sender, bool DisplayText);
    // Connects as the administrator and runs the version adjustment. A database error is shown,
    // a database for the next start is offered to the user, FinAplicacion is set and false is
    // returned: the shell then ends the program.
    bool ConectaBaseDatos();

    TextoLimitado<2> AnoCorto;
    quint16 AnoTrabajo = 0;  // today, even when the working date went back to the old year
    quint16 MesTrabajo = 0;
    quint16 DiaTrabajo = 0;
    std::vector<TCobroMixto> ListaCobros;
    TextoLimitado<6> FacturaCobro;
    // What the end-of-ticket screen answers: the payment method chosen and the amount handed over.
    quint16 FormaPagoCobro = 0;
    double EntregaCobro = 0;
    // The purchase orders the serving window just generated from a sales order.
    QStringList PedidosComprasGenerados;
    // Lines the observations and text windows hand back to the document that opened them.
    QStringList LineasDevueltas;

private:
    // Wires the connection events and the display handlers; once, at creation.
    void EnlazaEventosConexion();
    // The statements and display formats of the datasets of the connection table; with
    // SoloPendientes, only of the views that were waiting for the connection to be declared.
    void AplicaSentencias(bool SoloPendientes);
    // Declares a view's fields from the columns the database reports; false when it has none.
    bool DeclaraDesdeBase(TIBDataGet& DataSet);
    bool ExisteRelacion(const QString& Nombre);
    void ReparaTextosDisenos();

    ModulosDatos& aplicacion_;
    // Views declared from the database, redone at each connection; views still to be declared.
    std::vector<TIBDataGet*> declaradasDesdeBase_;
    std::vector<TIBDataGet*> vistasPendientes_;

    friend TIBFunciones& Funciones();
    std::unique_ptr<TIBFunciones> funciones_;
};

// The program-wide utility object, created by the main data module.
TIBFunciones& Funciones();
