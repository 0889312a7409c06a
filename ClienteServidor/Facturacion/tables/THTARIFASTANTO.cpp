/*
 * Builds the family rate percentages card on the same shared family rates dataset as the prices
 * card, and registers it by name. The constructor places the nine percentage fields and a
 * "Cambios" yes/no selector on "General", then adds the "Fin" page and the menu. Saving shares the
 * tarifasfamilia code and steps. Valida checks only the name and the family, since this card has
 * no supplier. An event filter sends a released Alt key to the process menu.
 */
#include "ClienteServidor/Facturacion/tables/THTARIFASTANTO.h"

#include <QGridLayout>
#include <QKeyEvent>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasTarifasFamilia.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

THTARIFASTANTO::THTARIFASTANTO(QWidget* parent)
    : FichaFamilia(DMTablas().FTarifasFamilia, QStringLiteral("HTARIFASTANTO"), parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Tarifas %"));
    EFamilia = CampoPanel("EFamilia", QStringLiteral("Familia"), QStringLiteral("Familia"), 200);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));

    TGeneral = Pagina("TGeneral", QStringLiteral("General"));
    // The fields are bound by position: k = 2 gives the widget "ETanto3" on column "TantoT3"
    // captioned "% Tarifa 3", each 110 pixels wide.
    for (int k = 0; k < 9; ++k) {
        const QByteArray nombre = "ETanto" + QByteArray::number(k + 1);
        ETanto[k] = Campo(TGeneral, nombre.constData(), QStringLiteral("TantoT%1").arg(k + 1),
                          QStringLiteral("% Tarifa %1").arg(k + 1), 110);
    }
    QGridLayout* g = Rejilla(TGeneral);
    CCambios = new TIBDBComboGet(TGeneral);
    CCambios->setObjectName(QStringLiteral("CCambios"));
    CCambios->Etiqueta = QStringLiteral("Cambios Activos");
    // The selector is bound to the row's "Cambios" column through the card's SDatos, so it reads
    // and writes "Si" or "No" there.
    CCambios->PonDataSource(SDatos);
    CCambios->PonDataField(QStringLiteral("Cambios"));
    CCambios->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    CCambios->setFixedWidth(80);
    // g->rowCount() puts the selector on the first free row below the nine percentages, in the
    // field column 1.
    g->addWidget(CCambios, g->rowCount(), 1, Qt::AlignLeft);
    // Loaded is called only after the data source, the field and the items are set.
    CCambios->Loaded();
    BAvPag = AvPagEnRejilla(TGeneral);

    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu Tarifas"),
             {{QStringLiteral("Tarifas %"), TGeneral, ETanto[0]}, {QStringLiteral("Fin"), TFin, BGrabar}});
    FinConEnd = true;
    CancelaConMovimiento = true;
    Termina();
    resize(520, 520);
}

QString THTARIFASTANTO::CodigoGrabacion() { return tarifasfamilia::Codigo(Conjunto()); }

bool THTARIFASTANTO::Valida() {
    // The name is read from the row, the family from the trimmed widget text; there is no supplier
    // to check on this card.
    if (Conjunto().fieldByName(QStringLiteral("Denominacion")).asString().isEmpty())
        return Rehusa(tarifasfamilia::NombreIncorrecto, TGeneral, EDenominacion);
    if (EFamilia->text().trimmed().isEmpty()) return Rehusa(tarifasfamilia::FamiliaIncorrecta, TGeneral, EFamilia);
    return true;
}

PasosGrabacion THTARIFASTANTO::Pasos() { return tarifasfamilia::Pasos(); }

bool THTARIFASTANTO::eventFilter(QObject* objeto, QEvent* e) {
    // Releasing Alt takes the user to the process menu.
    if (e->type() == QEvent::KeyRelease && objeto->isWidgetType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Alt &&
        MenuProcesos && isAncestorOf(static_cast<QWidget*>(objeto))) {
        MenuProcesos->setFocus(Qt::OtherFocusReason);
        // The release is consumed, so FichaFamilia never sees it. This only applies to widgets
        // inside this card and only once MenuProcesos exists; every other event goes to the base
        // filter.
        return true;
    }
    return FichaFamilia::eventFilter(objeto, e);
}

void RegistraTHTARIFASTANTO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTARIFASTANTO"),
                                              [](QWidget* padre) -> QWidget* { return new THTARIFASTANTO(padre); });
}
