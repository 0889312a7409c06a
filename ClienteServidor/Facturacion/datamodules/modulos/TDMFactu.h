// The main data module: the one connection, the working date and period fixed at creation, the
// shared utility object and the public fields other modules and forms exchange through it.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CamposBusqueda.h"

class TIBFunciones;
class TIBDataGet;
class ModulosDatos;
struct SentenciaSQL;  // the print-query builders return it (SentenciaSQL.h)

// One entry of the configuration cache: an item read once per connection.
struct TConfiguracion {
    TextoLimitado<255> Nombre;  // the item name, upper-cased
    QString Valor;
};
// Named outside the class: inside it, TConfiguracion is the transaction of FConfiguracion.
using TListaConfiguracion = std::vector<TConfiguracion>;

// One payment of a split collection at the counter.
struct TCobroMixto {
    qint32 FormaPago = 0;
    double Importe = 0;
    TextoLimitado<255> FechaCP;  // "dd/mm/yy"
};

// The generic-search fields come with the module (CamposBusqueda.h).
class TDMFactu : public CamposBusquedaFactu {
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

    // The connection comes first, so that everything working on it is gone before it is.
    fb::Attachment DataFactu;
    fb::Transaction TransaccionAuxiliar{&DataFactu};
    fb::Statement SQLAuxiliar{&DataFactu, &TransaccionAuxiliar};

    // Made anew before every connection: items read on demand, and the parameter reader bound
    // to FConfiguracion.
    TListaConfiguracion CacheConfiguracion;
    std::unique_ptr<TIBAplicacion> Aplicacion;

    // The module's datasets, then its routines by subject.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuAccesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuCierre.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuConexion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuConjuntos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuConsultas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuDisenos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuLineas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuNumeracion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuOpciones.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuParametros.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuRecibos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactuVolcados.h"

    // The Windows folder has no counterpart here: no old ini is copied from it, so it stays empty.
    QString DirectorioWindows;
    QString ServidorInterBase;
    QString DirectorioServidor;
    TextoLimitado<2> AnoCorto;
    quint16 AnoTrabajo = 0;  // today, even when the working date went back to the old year
    quint16 MesTrabajo = 0;
    quint16 DiaTrabajo = 0;
    QStringList ListaBasesDatos;
    std::vector<TCobroMixto> ListaCobros;
    TextoLimitado<6> FacturaCobro;
    // What the end-of-ticket screen answers: the payment method chosen and the amount handed over.
    quint16 FormaPagoCobro = 0;
    double EntregaCobro = 0;
    // The purchase orders the serving window just generated from a sales order.
    QStringList PedidosComprasGenerados;
    // Lines the observations and text windows hand back to the document that opened them.
    QStringList LineasDevueltas;
    // Design options, off until the design loader reads them.
    TextoLimitado<2> IncluirContenedores;
    TextoLimitado<2> ProteccionDatos;

private:
    friend TIBFunciones& Funciones();
    std::unique_ptr<TIBFunciones> funciones_;
};

// The program-wide utility object, created by the main data module.
TIBFunciones& Funciones();
