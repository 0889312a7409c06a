/*
 * Builds the carrier card on the integer-code card, bound to the AgenciasTTe dataset of the tables
 * module. TablaAgencias gives the base class the table, key column, existence check, code
 * generator and refusal texts. The constructor lays out the fields, an Ok button that jumps to the
 * Fin page and the menu, then calls Termina. The event filter turns an accepted Alt release into
 * focus on the process menu's list.
 */
#include "ClienteServidor/Facturacion/tables/THAGENCIASTTE.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

FichaCodigoEntero::Tabla TablaAgencias() {
    FichaCodigoEntero::Tabla t;
    t.nombre = QStringLiteral("AgenciasTTe");
    t.clave = QStringLiteral("CodigoAgenciasTTe");
    // The existence check and the generator go through TDMFactu, fetched again at each call.
    t.existe = [](qint32 n) { return DMFactu().ExisteAgencia(n); };
    t.genera = [] { return DMFactu().GeneraCodigoAgencia(); };
    t.yaExiste = QStringLiteral("AgenciasTTe ya Existe ...");
    t.sinNombre = QStringLiteral("Nombre Agencia TTe InCorrecto ...");
    t.sinCodigo = QStringLiteral("Código Agencia TTe. InCorrecto ...");
    t.codigoDelCampo = true;
    return t;
}

}  // namespace

THAGENCIASTTE::THAGENCIASTTE(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FAgenciasTte, QStringLiteral("HAGENCIASTTE"), TablaAgencias(), parent) {
    FinConEnd = true;
    CancelaConMovimiento = true;

    CampoPanel("ECodigo", QStringLiteral("CodigoAgenciasTTe"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));

    TGeneral = Pagina("TGeneral", QStringLiteral("General"));
    PaginaDatos = TGeneral;
    QGridLayout* g = Rejilla(TGeneral);
    EDireccion = Campo(TGeneral, "EDireccion", QStringLiteral("Direccion"), QStringLiteral("Dirección"));
    // Postal code and town share the line labelled "Población".
    const int fila = g->rowCount();
    auto* linea = new QHBoxLayout;
    // The line takes column 1 of a new row; each Campo places its editor in the grid itself, and
    // removing it there leaves it in the line only.
    g->addLayout(linea, fila, 1);
    TIBGet* postal = Campo(TGeneral, "EPostal", QStringLiteral("Postal"), QStringLiteral("Población"), 70, fila);
    g->removeWidget(postal);
    // An empty caption, so the single label "Población" serves both the postal code and the town.
    TIBGet* poblacion = Campo(TGeneral, "EPoblacion", QStringLiteral("Poblacion"), QString(), 0, fila);
    g->removeWidget(poblacion);
    linea->addWidget(postal);
    // The postal code keeps its width of 70 and the town takes the rest of the line.
    linea->addWidget(poblacion, 1);
    Campo(TGeneral, "EProvincia", QStringLiteral("Provincia"), QStringLiteral("Provincia"), 240);
    Campo(TGeneral, "ETelefono", QStringLiteral("Telefono"), QStringLiteral("Teléfono"), 130);
    Campo(TGeneral, "EMovil", QStringLiteral("Movil"), QStringLiteral("Móvil"), 130);
    Campo(TGeneral, "EFax", QStringLiteral("Fax"), QStringLiteral("Fax"), 130);
    Campo(TGeneral, "EMail", QStringLiteral("Mail"), QStringLiteral("Mail"));
    Campo(TGeneral, "EWeb", QStringLiteral("Web"), QStringLiteral("Web"));
    BOk = new TIBBoton(TGeneral);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Ok"));
    BOk->setMinimumSize(90, 30);
    const int pie = g->rowCount();
    // The stretching row after the last field pushes the Ok button to the bottom right.
    g->setRowStretch(pie, 1);
    g->addWidget(BOk, pie + 1, 1, Qt::AlignRight);

    // This card's save button keeps its own size.
    CreaFin(QStringLiteral("GRABAR"), false);
    // Ok only moves to the Fin page with focus on BGrabar; the save itself is left to that button.
    connect(BOk, &QPushButton::clicked, this, [this] { MuestraPagina(TFin, BGrabar); });
    CreaMenu(QStringLiteral("&Menu Agencias TTe"),
             {{QStringLiteral("Agencias TTe"), TGeneral, EDireccion}, {QStringLiteral("Fin"), TFin, BGrabar}});
    Termina();
    resize(640, 440);
}

bool THAGENCIASTTE::eventFilter(QObject* objeto, QEvent* e) {
    // Only a released Alt on a widget that PrimeraEntregaTecla accepts is taken here; everything
    // else goes to the base card.
    if (e->type() == QEvent::KeyRelease && objeto->isWidgetType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Alt &&
        PrimeraEntregaTecla(this, objeto, e)) {
        if (MenuProcesos) MenuProcesos->Lista()->setFocus(Qt::OtherFocusReason);
        // The event is consumed even without a process menu, so it never reaches the base filter.
        return true;
    }
    return FichaCodigoEntero::eventFilter(objeto, e);
}
