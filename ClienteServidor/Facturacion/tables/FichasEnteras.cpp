/*
 * Builds the currency and sales-zone cards on FichaCodigoEntero. Describe hands the base the
 * table, key column, messages, and the existence and code-generation callbacks. Each constructor
 * lays out its panel fields and finishes with TerminaSencilla. After a save, Grabado leaves the
 * code as an integer in DMFactu().EnteroBusqueda. The zone card also adds a route combo filled
 * from a configuration row read when the card opens.
 */
#include "ClienteServidor/Facturacion/tables/FichasEnteras.h"

#include <QGridLayout>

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

// ---------------------------------------------------------------------------------------------
// Currencies

THDIVISAS::THDIVISAS(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FDivisas, QStringLiteral("HDIVISAS"),
                        Describe(
                            "Divisas", "CodigoDivisas", "Codigo Divisa ya Existe ...", "Nombre Divisa InCorrecto ...",
                            "Código Divisa InCorrecto ...", [](qint32 n) { return DMFactu().ExisteDivisa(n); },
                            [] { return DMFactu().GeneraCodigoDivisa(); }),
                        parent) {
    // The first two panel fields become ECodigo and EDenominacion inside CampoPanel.
    CampoPanel("ECodigo", QStringLiteral("CodigoDivisas"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    EAbreviacion = CampoPanel("EAbreviacion", QStringLiteral("Abreviacion"), QStringLiteral("Abreviación"), 120);
    // Leaving the abbreviation runs the code's step again.
    EAbreviacion->OnExit = [this](QObject*) { SalidaCodigo(); };
    TerminaSencilla();
}

// toInt gives 0 for text that is not a number.
void THDIVISAS::Grabado(const QString& codigo) { DMFactu().EnteroBusqueda = codigo.toInt(); }

// ---------------------------------------------------------------------------------------------
// Sales zones

THZONAVENTA::THZONAVENTA(QWidget* parent)
    : FichaCodigoEntero(
          DMTablas().FZonasVenta, QStringLiteral("HZONAVENTA"),
          [] {
              // The description is built inside a lambda so that a field can be set after Describe
              // returns, while still in the base initializer.
              auto t = Describe(
                  "ZonasVenta", "CodigoZonasVentas", "Codigo ZonaVenta ya Existe ...",
                  "Nombre Zona Venta InCorrecto ...", "Código Zona Venta InCorrecto ...",
                  [](qint32 n) { return DMFactu().ExisteZonaVenta(n); },
                  [] { return DMFactu().GeneraCodigoZonaVenta(); });
              t.inserta = true;
              return t;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Zona Venta"));
    CampoPanel("ECodigo", QStringLiteral("CodigoZonasVentas"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    // The combo takes the panel as its parent and joins the panel's grid in the next row, left
    // aligned.
    CTrayecto = new TIBDBComboGet(EDenominacion->parentWidget());
    CTrayecto->setObjectName(QStringLiteral("CTrayecto"));
    CTrayecto->Etiqueta = QStringLiteral("Trayecto");
    CTrayecto->PonDataSource(SDatos);
    CTrayecto->PonDataField(QStringLiteral("Trayecto"));
    // The routes are read once, when the card is built.
    CTrayecto->addItems(Trayectos());
    CTrayecto->setMinimumWidth(220);
    if (auto* g = qobject_cast<QGridLayout*>(EDenominacion->parentWidget()->layout()))
        g->addWidget(CTrayecto, g->rowCount(), 1, Qt::AlignLeft);
    CTrayecto->Loaded();
    TerminaSencilla();
}

QStringList THZONAVENTA::Trayectos() {
    TDMFactu& dm = DMFactu();
    try {
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                             QStringLiteral(" where Upper( Usuario ) = :InUsuario"),
                             QStringLiteral("   and Upper( CodigoItem ) = :InItem")});
        // The columns are compared upper-cased, so the parameters are passed in upper case.
        s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
        s.param(QStringLiteral("InItem")).setString(QStringLiteral("TRAYECTOCV"));
        s.execQuery();
        // With no row, valor is empty and the list comes back empty.
        const QString valor = s.eof() ? QString() : s.field(0).asString().trimmed();
        s.close();
        guard.commit();
        if (valor.isEmpty()) return {};
        // For example, "A,B" gives two routes.
        return FuncionesTexto::SeparaCadena(valor, QLatin1Char(','));
    } catch (const fb::Error& e) {
        // Only the offered routes: the card opens, and the route is still typed.
        qCWarning(lcTablas) << "Leyendo TrayectoCV:" << e.message();
        return {};
    }
}

// As in the currencies, text that is not a number is stored as 0.
void THZONAVENTA::Grabado(const QString& codigo) { DMFactu().EnteroBusqueda = codigo.toInt(); }
