/*
 * Builds the warehouse card on the integer-code card, bound to the Almacenes dataset, with its
 * table rules from TablaAlmacenes. The General page holds two frames side by side: address and
 * contacts on the left, and document series, counter-sale account and exchange file on the right,
 * with Ok leading to Fin. Valida adds a ledger check on CuentaTPV after the base checks, and the
 * "..." button writes Comunica from a folder chosen through the replaceable EligeCarpeta.
 */
#include "ClienteServidor/Facturacion/tables/THALMACENES.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

FichaCodigoEntero::Tabla TablaAlmacenes() {
    FichaCodigoEntero::Tabla t;
    t.nombre = QStringLiteral("Almacenes");
    t.clave = QStringLiteral("CodigoAlmacenes");
    t.existe = [](qint32 n) { return DMFactu().ExisteAlmacen(n); };
    t.genera = [] { return DMFactu().GeneraCodigoAlmacen(); };
    t.yaExiste = QStringLiteral("Almacen ya Existe ...");
    t.sinNombre = QStringLiteral("Nombre Almacen InCorrecto ...");
    t.sinCodigo = QStringLiteral("Código Almacenes InCorrecto ...");
    t.codigoDelCampo = true;
    return t;
}

QGroupBox* Marco(QWidget* pagina, const QString& titulo) {
    auto* marco = new QGroupBox(titulo, pagina);
    // Each frame gets its own grid with a 110-pixel label column and a stretching editor column,
    // used by the fields placed in it.
    auto* g = new QGridLayout(marco);
    g->setColumnMinimumWidth(0, 110);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(6);
    return marco;
}

}  // namespace

THALMACENES::THALMACENES(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FAlmacenes, QStringLiteral("HALMACENES"), TablaAlmacenes(), parent) {
    FinConEnd = true;
    CancelaConMovimiento = true;
    EligeCarpeta = [](QWidget* padre, const QString& desde) {
        // The system picker opens at the given folder; a cancel gives an empty string, which
        // BComunicaClick ignores.
        return QFileDialog::getExistingDirectory(padre, QStringLiteral("Select Directory"), desde);
    };

    CampoPanel("ECodigo", QStringLiteral("CodigoAlmacenes"), QStringLiteral("Código"), 90);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));

    TGeneral = Pagina("TGeneral", QStringLiteral("General"));
    PaginaDatos = TGeneral;
    QGridLayout* g = Rejilla(TGeneral);
    QGroupBox* datos = Marco(TGeneral, QStringLiteral(" Datos "));
    QGroupBox* series = Marco(TGeneral, QStringLiteral(" Series Facturación "));
    // The page grid holds frames rather than captions, so its label column loses its minimum
    // width, and the width is shared 3:2 between data and series.
    g->setColumnMinimumWidth(0, 0);
    g->addWidget(datos, 0, 0);
    // The series frame is kept at the top instead of stretching to the height of the data frame.
    g->addWidget(series, 0, 1, Qt::AlignTop);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);

    EDireccion = Campo(datos, "EDireccion", QStringLiteral("Direccion"), QStringLiteral("Dirección"));
    Campo(datos, "EPostal", QStringLiteral("Postal"), QStringLiteral("Postal"), 70);
    Campo(datos, "EPoblacion", QStringLiteral("Poblacion"), QStringLiteral("Población"));
    Campo(datos, "EProvincia", QStringLiteral("Provincia"), QStringLiteral("Provincia"), 200);
    Campo(datos, "EResponsable", QStringLiteral("Responsable"), QStringLiteral("Responsable"), 230);
    Campo(datos, "ETelefono", QStringLiteral("Telefono"), QStringLiteral("Teléfono"), 130);
    Campo(datos, "EMovil", QStringLiteral("Movil"), QStringLiteral("Móvil"), 130);
    Campo(datos, "EFax", QStringLiteral("Fax"), QStringLiteral("Fax"), 130);
    Campo(datos, "EMail", QStringLiteral("Mail"), QStringLiteral("Mail"));
    Campo(datos, "EWeb", QStringLiteral("Web"), QStringLiteral("Web"));

    Campo(series, "ESerieAlbaran", QStringLiteral("SerieAlbaran"), QStringLiteral("SerieAlbaran"), 40);
    Campo(series, "ESerieFactura", QStringLiteral("SerieFactura"), QStringLiteral("SerieFactura"), 40);
    Campo(series, "ESerieTicketTPV", QStringLiteral("SerieTicketTPV"), QStringLiteral("SerieTicketTPV"), 40);
    Campo(series, "ESerieFacturaTPV", QStringLiteral("SerieFacturaTPV"), QStringLiteral("SerieFacturaTPV"), 40);
    ECuentaTPV = Campo(series, "ECuentaTPV", QStringLiteral("CuentaTPV"), QStringLiteral("CuentaTPV"), 110);
    Campo(series, "ECentroCoste", QStringLiteral("CentroCoste"), QStringLiteral("CentroCoste"), 70);
    QGridLayout* gs = Rejilla(series);
    EComunica = Campo(series, "EComunica", QStringLiteral("Comunica"), QStringLiteral("Comunicaciones "));
    BComunica = new TIBBoton(series);
    BComunica->setObjectName(QStringLiteral("BComunica"));
    BComunica->setText(QStringLiteral("..."));
    BComunica->setFixedWidth(30);
    // The button goes on the row just added for EComunica, in a third column beside the editor.
    gs->addWidget(BComunica, gs->rowCount() - 1, 2);
    connect(BComunica, &QPushButton::clicked, this, [this] { BComunicaClick(); });

    BOk = new TIBBoton(TGeneral);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Ok"));
    BOk->setMinimumSize(90, 30);
    g->setRowStretch(1, 1);
    // Row 1 stretches, so Ok sits below both frames at the right.
    g->addWidget(BOk, 2, 1, Qt::AlignRight);

    CreaFin(QStringLiteral("GRABAR"));
    connect(BOk, &QPushButton::clicked, this, [this] { MuestraPagina(TFin, BGrabar); });
    CreaMenu(QStringLiteral("&Menu Almacenes"),
             {{QStringLiteral("Almacenes"), TGeneral, EDireccion}, {QStringLiteral("Fin"), TFin, BGrabar}});
    Termina();
    resize(860, 470);
}

bool THALMACENES::Valida() {
    // The base checks run first; a refusal there ends the save before the account check.
    if (!FichaCodigoEntero::Valida()) return false;
    // Counter sales book to a customer account of ledger 430.
    if (Conjunto().fieldByName(QStringLiteral("CuentaTPV")).asString().left(3) != QLatin1String("430"))
        return Rehusa(QStringLiteral("Código Cuenta TPV Incorrecto, Mayor 430 ..."), TGeneral, ECuentaTPV);
    return true;
}

void THALMACENES::BComunicaClick() {
    // Without a picker no folder is asked for, and focus still returns to EComunica.
    const QString carpeta = EligeCarpeta ? EligeCarpeta(this, EComunica->text()) : QString();
    // The path is written only when a folder was chosen and Editando() holds; otherwise the choice
    // is dropped.
    if (!carpeta.isEmpty() && Editando())
        Conjunto()
            .fieldByName(QStringLiteral("Comunica"))
            .setString(QDir::toNativeSeparators(QDir(carpeta).filePath(QStringLiteral("Comunica.Zip"))));
    EComunica->setFocus(Qt::OtherFocusReason);
}
