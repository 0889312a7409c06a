#include "ClienteServidor/Facturacion/tables/FichasEnteras.h"

#include <QGridLayout>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

FichaCodigoEntero::Tabla TablaEntera(const char* tabla, const char* clave, std::function<bool(qint32)> existe,
                                     std::function<qint32()> genera, const char* yaExiste, const char* sinNombre,
                                     const char* sinCodigo) {
    FichaCodigoEntero::Tabla t;
    t.nombre = QString::fromLatin1(tabla);
    t.clave = QString::fromLatin1(clave);
    t.existe = std::move(existe);
    t.genera = std::move(genera);
    t.yaExiste = QString::fromUtf8(yaExiste);
    t.sinNombre = QString::fromUtf8(sinNombre);
    t.sinCodigo = QString::fromUtf8(sinCodigo);
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Currencies

THDIVISAS::THDIVISAS(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FDivisas, QStringLiteral("HDIVISAS"),
                        TablaEntera(
                            "Divisas", "CodigoDivisas", [](qint32 n) { return DMFactu().ExisteDivisa(n); },
                            [] { return DMFactu().GeneraCodigoDivisa(); }, "Codigo Divisa ya Existe ...",
                            "Nombre Divisa InCorrecto ...", "Código Divisa InCorrecto ..."),
                        parent) {
    CampoPanel("ECodigo", QStringLiteral("CodigoDivisas"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    EAbreviacion = CampoPanel("EAbreviacion", QStringLiteral("Abreviacion"), QStringLiteral("Abreviación"), 120);
    // Leaving the abbreviation runs the code's step again.
    EAbreviacion->OnExit = [this](QObject*) { SalidaCodigo(); };
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

void THDIVISAS::Grabado(const QString& codigo) { DMFactu().EnteroBusqueda = codigo.toInt(); }

// ---------------------------------------------------------------------------------------------
// Sales zones

THZONAVENTA::THZONAVENTA(QWidget* parent)
    : FichaCodigoEntero(
          DMTablas().FZonasVenta, QStringLiteral("HZONAVENTA"),
          [] {
              auto t = TablaEntera(
                  "ZonasVenta", "CodigoZonasVentas", [](qint32 n) { return DMFactu().ExisteZonaVenta(n); },
                  [] { return DMFactu().GeneraCodigoZonaVenta(); }, "Codigo ZonaVenta ya Existe ...",
                  "Nombre Zona Venta InCorrecto ...", "Código Zona Venta InCorrecto ...");
              t.inserta = true;
              return t;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Zona Venta"));
    CampoPanel("ECodigo", QStringLiteral("CodigoZonasVentas"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    CTrayecto = new TIBDBComboGet(EDenominacion->parentWidget());
    CTrayecto->setObjectName(QStringLiteral("CTrayecto"));
    CTrayecto->Etiqueta = QStringLiteral("Trayecto");
    CTrayecto->PonDataSource(SDatos);
    CTrayecto->PonDataField(QStringLiteral("Trayecto"));
    CTrayecto->addItems(Trayectos());
    CTrayecto->setMinimumWidth(220);
    if (auto* g = qobject_cast<QGridLayout*>(EDenominacion->parentWidget()->layout()))
        g->addWidget(CTrayecto, g->rowCount(), 1, Qt::AlignLeft);
    CTrayecto->Loaded();
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

QStringList THZONAVENTA::Trayectos() {
    TDMFactu& dm = DMFactu();
    try {
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                             QStringLiteral(" where Upper( Usuario ) = :InUsuario"),
                             QStringLiteral("   and Upper( CodigoItem ) = :InItem")});
        s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
        s.param(QStringLiteral("InItem")).setString(QStringLiteral("TRAYECTOCV"));
        s.execQuery();
        const QString valor = s.eof() ? QString() : s.field(0).asString().trimmed();
        s.close();
        guard.commit();
        if (valor.isEmpty()) return {};
        return FuncionesTexto::SeparaCadena(valor, QLatin1Char(','));
    } catch (const fb::Error& e) {
        qCWarning(lcTablas) << "Leyendo TrayectoCV:" << e.message();
        return {};
    }
}

void THZONAVENTA::Grabado(const QString& codigo) { DMFactu().EnteroBusqueda = codigo.toInt(); }

// ---------------------------------------------------------------------------------------------
// Cost centres

THCENTROCOSTE::THCENTROCOSTE(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FCentrosCoste, QStringLiteral("HCENTROCOSTE"),
                        TablaEntera(
                            "CentrosCoste", "CodigoCentrosCoste",
                            [](qint32 n) { return DMFactu().ExisteCentroCoste(n); },
                            [] { return DMFactu().GeneraCodigoCentroCoste(); }, "Centro Coste ya Existe ...",
                            "Nombre Centro Coste InCorrecto ...", "Código Centro Coste InCorrecto ..."),
                        parent) {
    setWindowTitle(QStringLiteral("Centro Coste"));
    CampoPanel("ECodigo", QStringLiteral("CodigoCentrosCoste"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

void THCENTROCOSTE::Grabado(const QString& codigo) { DMFactu().EnteroBusqueda = codigo.toInt(); }
