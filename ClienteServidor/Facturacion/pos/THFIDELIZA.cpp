/*
 * Reads a customer loyalty card by its bar code, registers new cards and shows a card's points
 * history, over three pages of one stacked widget: card, data and history. Leaving the bar-code
 * field reads the card. A known card fills both the card and data pages, becomes tarjeta_ and
 * DMFactu().ClienteBusqueda, and shows its points plus PuntosTicket; an unknown one opens the data
 * page to be filled and saved. done clears ClienteBusqueda on any result but acceptance.
 * FidelizacionDelPrograma hands the ticket closing the point values, a cancel question and a
 * callback that opens this dialog modally and returns the card chosen.
 */
#include "ClienteServidor/Facturacion/pos/THFIDELIZA.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Fidelizacion.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Shorthand for the billing database that every Fidelizacion call here uses.
fb::Attachment& Base() { return DMFactu().DataFactu; }

// A line edit limited to largo characters, optionally read-only.
QLineEdit* Campo(QWidget* padre, const char* nombre, int largo, bool soloLectura = false) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);
    e->setReadOnly(soloLectura);
    return e;
}

// Buttons are not auto-default, so Enter in a field does not press one.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

THFIDELIZA::THFIDELIZA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THFIDELIZA"));
    setWindowTitle(QStringLiteral("Fidelización de Clientes"));
    PFideliza = new QStackedWidget(this);

    TabFideliza = new QWidget(PFideliza);
    TabFideliza->setObjectName(QStringLiteral("TabFideliza"));
    EBarras = Campo(TabFideliza, "EBarras", 20);
    EDenominacion = Campo(TabFideliza, "EDenominacion", 100, true);
    EMovil = Campo(TabFideliza, "EMovil", 15, true);
    ETotalPuntos = Campo(TabFideliza, "ETotalPuntos", 20, true);
    ETotalPuntos->setAlignment(Qt::AlignRight);
    LTotalPuntos = new QLabel(QStringLiteral("Pts.Acumul."), TabFideliza);
    auto* ff = new QFormLayout;
    ff->addRow(QStringLiteral("Barras"), EBarras);
    ff->addRow(QStringLiteral("Denominación"), EDenominacion);
    ff->addRow(QStringLiteral("Móvil"), EMovil);
    ff->addRow(LTotalPuntos, ETotalPuntos);
    BAplicar = Boton(TabFideliza, "BAplicar", QStringLiteral("Aplicar"));
    BCancela = Boton(TabFideliza, "BCancela", QStringLiteral("&Cancela"));
    BDatos = Boton(TabFideliza, "BDatos", QStringLiteral("Datos"));
    auto* bf = new QHBoxLayout;
    bf->addWidget(BDatos);
    bf->addStretch();
    bf->addWidget(BAplicar);
    bf->addWidget(BCancela);
    auto* vf = new QVBoxLayout(TabFideliza);
    vf->addLayout(ff);
    vf->addStretch();
    vf->addLayout(bf);

    TabDatos = new QWidget(PFideliza);
    TabDatos->setObjectName(QStringLiteral("TabDatos"));
    DDenominacion = Campo(TabDatos, "DDenominacion", 100);
    DBarras = Campo(TabDatos, "DBarras", 20, true);
    DDireccion = Campo(TabDatos, "DDireccion", 50);
    DPostal = Campo(TabDatos, "DPostal", 6);
    DPostal->setMaximumWidth(80);
    DPoblacion = Campo(TabDatos, "DPoblacion", 50);
    DProvincia = Campo(TabDatos, "DProvincia", 50);
    DTelefono = Campo(TabDatos, "DTelefono", 15);
    DMovil = Campo(TabDatos, "DMovil", 15);
    DEMail = Campo(TabDatos, "DEMail", 50);
    auto* postal = new QHBoxLayout;
    postal->addWidget(DPostal);
    postal->addWidget(DPoblacion, 1);
    auto* fd = new QFormLayout;
    fd->addRow(QStringLiteral("Denominación"), DDenominacion);
    fd->addRow(QStringLiteral("Barras"), DBarras);
    fd->addRow(QStringLiteral("Dirección"), DDireccion);
    fd->addRow(QStringLiteral("Post/Poblac."), postal);
    fd->addRow(QStringLiteral("Provincia"), DProvincia);
    fd->addRow(QStringLiteral("Teléfono"), DTelefono);
    fd->addRow(QStringLiteral("Móvil"), DMovil);
    fd->addRow(QStringLiteral("EMail"), DEMail);
    FBProcesar = Boton(TabDatos, "FBProcesar", QStringLiteral("Procesar"));
    BVolver = Boton(TabDatos, "BVolver", QStringLiteral("&Volver"));
    BHistorico = Boton(TabDatos, "BHistorico", QStringLiteral("&Historico"));
    auto* bd = new QHBoxLayout;
    bd->addWidget(BHistorico);
    bd->addStretch();
    bd->addWidget(FBProcesar);
    bd->addWidget(BVolver);
    auto* vd = new QVBoxLayout(TabDatos);
    vd->addLayout(fd);
    vd->addStretch();
    vd->addLayout(bd);

    TabHistorico = new QWidget(PFideliza);
    TabHistorico->setObjectName(QStringLiteral("TabHistorico"));
    BHistoricoPuntos = new QTableWidget(0, 4, TabHistorico);
    BHistoricoPuntos->setObjectName(QStringLiteral("BHistoricoPuntos"));
    BHistoricoPuntos->setHorizontalHeaderLabels(
        {QStringLiteral("Ticket"), QStringLiteral("Fecha"), QStringLiteral("Puntos"), QStringLiteral("Saldo")});
    BHistoricoPuntos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BHistoricoPuntos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BHistoricoPuntos->verticalHeader()->hide();
    BHistoricoPuntos->horizontalHeader()->setStretchLastSection(true);
    IBBoton1 = Boton(TabHistorico, "IBBoton1", QStringLiteral("&Volver"));
    auto* vh = new QVBoxLayout(TabHistorico);
    vh->addWidget(new QLabel(QStringLiteral("Historico"), TabHistorico));
    vh->addWidget(BHistoricoPuntos, 1);
    vh->addWidget(IBBoton1, 0, Qt::AlignRight);

    // Page order is card, data, history; the constructor opens on the card page.
    PFideliza->addWidget(TabFideliza);
    PFideliza->addWidget(TabDatos);
    PFideliza->addWidget(TabHistorico);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(PFideliza);
    resize(520, 380);

    // editingFinished comes on Enter or when the field loses focus; EBarrasExit filters out
    // repeats of the code last read.
    connect(EBarras, &QLineEdit::editingFinished, this, &THFIDELIZA::EBarrasExit);
    connect(BDatos, &QPushButton::clicked, this, &THFIDELIZA::BDatosClick);
    connect(FBProcesar, &QPushButton::clicked, this, &THFIDELIZA::FBProcesarClick);
    connect(BVolver, &QPushButton::clicked, this, &THFIDELIZA::BVolverClick);
    connect(BHistorico, &QPushButton::clicked, this, &THFIDELIZA::BHistoricoClick);
    connect(IBBoton1, &QPushButton::clicked, this, &THFIDELIZA::IBBoton1Click);
    connect(BAplicar, &QPushButton::clicked, this, &THFIDELIZA::BAplicarClick);
    // Cancelling rejects the dialog, and done then clears ClienteBusqueda.
    connect(BCancela, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate: the points stay hidden until a card is read.
    ETotalPuntos->hide();
    LTotalPuntos->hide();
    PFideliza->setCurrentWidget(TabFideliza);
    EBarras->setFocus();
}

// Rounds to two decimals and writes the points with dots between thousands and a comma before the
// cents: 1234567.891 gives "1.234.567,89", and -5.5 gives "-5,50".
QString THFIDELIZA::TextoPuntos(double Puntos) {
    const double r = FuncionesTexto::Redondea(Puntos, 2);
    QString entero = QString::number(std::llround(std::floor(std::fabs(r))));
    const qint64 centimos = std::llround(std::fabs(r) * 100) % 100;
    // Dots are inserted from the right, so earlier positions are not shifted: "1234567" takes a
    // dot at 4, then at 1.
    for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
    return (r < 0 ? QStringLiteral("-") : QString()) + entero + QLatin1Char(',') +
           QStringLiteral("%1").arg(centimos, 2, 10, QLatin1Char('0'));
}

// Empties the data page only; the card page keeps its fields.
void THFIDELIZA::LimpiaDatos() {
    for (QLineEdit* e :
         {DDenominacion, DBarras, DDireccion, DPostal, DPoblacion, DProvincia, DTelefono, DMovil, DEMail})
        e->clear();
}

// Does nothing for an empty code or the code already read, so leaving the field again does not
// reread or jump pages. leida_ is set only once LeeTarjeta returns, and it is cleared on failure
// so the same code can be tried again.
void THFIDELIZA::EBarrasExit() {
    const QString barras = EBarras->text().trimmed();
    if (barras.isEmpty() || barras == leida_) return;
    try {
        const std::optional<TTarjetaFidelizacion> t = Fidelizacion::LeeTarjeta(Base(), barras);
        leida_ = barras;
        // In this branch tarjeta_ and ClienteBusqueda are left as they were.
        if (!t) {
            // A new card: its data are typed on the data page.
            LimpiaDatos();
            DBarras->setText(barras);
            PFideliza->setCurrentWidget(TabDatos);
            DDenominacion->setFocus();
            return;
        }
        tarjeta_ = t->CodigoFideliza;
        DMFactu().ClienteBusqueda = tarjeta_;
        EDenominacion->setText(t->Nombre);
        DDenominacion->setText(t->Nombre);
        EMovil->setText(t->Movil);
        DMovil->setText(t->Movil);
        DBarras->setText(t->Barras);
        DEMail->setText(t->EMail);
        DTelefono->setText(t->Telefono);
        DDireccion->setText(t->Direccion);
        DPostal->setText(t->Postal);
        DPoblacion->setText(t->Poblacion);
        DProvincia->setText(t->Provincia);
        // Stored points plus those of the current ticket: 120 stored and 15.5 on the ticket show
        // "135,50".
        ETotalPuntos->setText(TextoPuntos(Fidelizacion::PuntosAcumulados(Base(), tarjeta_) + PuntosTicket));
        ETotalPuntos->show();
        LTotalPuntos->show();
    } catch (const std::exception& e) {
        leida_.clear();
        MuestraFallo(QStringLiteral("Lectura de tarjeta"), e);
    }
}

// Shows the data page as it stands, holding the last card read or whatever was typed.
void THFIDELIZA::BDatosClick() {
    PFideliza->setCurrentWidget(TabDatos);
    DDenominacion->setFocus();
}

// Builds a card from the data page and saves it through Fidelizacion::GrabaTarjeta. On success it
// shows the saved notice, carries the name to the card page, clears the data page and returns to
// the bar-code field.
void THFIDELIZA::FBProcesarClick() {
    TTarjetaFidelizacion t;
    t.Barras = DBarras->text().trimmed();
    if (t.Barras.isEmpty()) {
        // A card without its bar code could never be read again.
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Código de Barras InCorrecto ..."));
        PFideliza->setCurrentWidget(TabFideliza);
        EBarras->setFocus();
        return;
    }
    t.Nombre = DDenominacion->text();
    t.Direccion = DDireccion->text();
    t.Postal = DPostal->text();
    t.Poblacion = DPoblacion->text();
    t.Provincia = DProvincia->text();
    t.Telefono = DTelefono->text();
    t.Movil = DMovil->text();
    t.EMail = DEMail->text();
    try {
        Fidelizacion::GrabaTarjeta(Base(), t);
    } catch (const std::exception& e) {
        // What was typed stays on the page.
        MuestraFallo(QStringLiteral("Grabación de tarjeta"), e);
        return;
    }
    core::mensaje(core::TipoMensaje::Aviso, QLatin1String(Fidelizacion::kGrabados));
    // The name is copied before LimpiaDatos empties DDenominacion.
    EDenominacion->setText(t.Nombre);
    LimpiaDatos();
    // Saving chooses no card: leaving the bar code again reads the one just saved.
    leida_.clear();
    PFideliza->setCurrentWidget(TabFideliza);
    EBarras->setFocus();
}

// Goes back to the card page; the data page keeps its contents.
void THFIDELIZA::BVolverClick() {
    PFideliza->setCurrentWidget(TabFideliza);
    EBarras->setFocus();
}

// Switches to the history page and empties the table before reading, so a failed read leaves an
// empty table there. The history read is that of tarjeta_, which only a known card read sets.
void THFIDELIZA::BHistoricoClick() {
    PFideliza->setCurrentWidget(TabHistorico);
    BHistoricoPuntos->setRowCount(0);
    try {
        const std::vector<TPuntosHistorico> h = Fidelizacion::Historico(Base(), tarjeta_);
        // Rows are allocated once before filling; columns 2 and 3 are right aligned below.
        BHistoricoPuntos->setRowCount(int(h.size()));
        for (int i = 0; i < int(h.size()); ++i) {
            // Zeros are left blank, as the system's grids paint them.
            auto numero = [](double v) { return v == 0 ? QString() : TextoPuntos(v); };
            const QString textos[] = {h[i].Ticket, h[i].FechaTic, numero(h[i].Puntos), numero(h[i].Saldo)};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(textos[c]);
                if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                BHistoricoPuntos->setItem(i, c, item);
            }
        }
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Histórico de puntos"), e);
    }
    BHistoricoPuntos->setFocus();
}

// The history page's Volver returns to the data page, not the card page.
void THFIDELIZA::IBBoton1Click() {
    PFideliza->setCurrentWidget(TabDatos);
    DDenominacion->setFocus();
}

// Accepting keeps the ClienteBusqueda set by the last card read.
void THFIDELIZA::BAplicarClick() { accept(); }

// Every way of closing passes through done, so Cancela, Escape and the window's close all reset
// ClienteBusqueda to 0; only acceptance keeps it.
void THFIDELIZA::done(int r) {
    if (r != QDialog::Accepted) DMFactu().ClienteBusqueda = 0;
    QDialog::done(r);
}

// Registers a factory that builds this dialog under its class name.
void RegistraTHFIDELIZA() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THFIDELIZA"),
                                              [](QWidget* padre) -> QWidget* { return new THFIDELIZA(padre); });
}

// Returns an empty Fidelizacion when the Fideliza option is not yes or the TextilTX option is.
// Otherwise it reads the three point values from the configuration as reals and adds the two
// callbacks.
CierreTicket::Fidelizacion FidelizacionDelPrograma(QWidget* Padre) {
    ModulosDatos& m = negocio::ModulosDelPrograma();
    if (!FuncionesTexto::EsSi(m.OpVentas().Fideliza) || FuncionesTexto::EsSi(m.OpModulos().TextilTX)) return {};
    CierreTicket::Fidelizacion f;
    auto valor = [&m](const char* item) {
        return FuncionesTexto::TextoToReal(m.DMFactu().SacaItemConfiguracion(QLatin1String(item)));
    };
    f.Valores.PuntosEuros = valor("PuntosEuros");
    f.Valores.EurosPuntos = valor("EurosPuntos");
    f.Valores.MinimosPuntos = valor("MinimosPuntos");
    // Cancela asks for confirmation and is true only when the answer is Ok.
    f.Cancela = [] {
        return core::mensaje(core::TipoMensaje::Confirmacion, QLatin1String(PagosMixtosTicket::kPreguntaCancelarPuntos),
                             core::Botones::OkCancel) == core::Respuesta::Ok;
    };
    // Each time it runs, Ventana opens THFIDELIZA modally under Padre and returns the card it
    // reports, or 0 when the form is not a THFIDELIZA.
    f.Ventana = [Padre](double puntos) {
        qint32 tarjeta = 0;
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THFIDELIZA"), Padre, [&](QDialog& d) {
            auto* w = qobject_cast<THFIDELIZA*>(&d);
            if (!w) return;
            // Set on the form so that a card read afterwards shows its stored points plus these.
            w->PuntosTicket = puntos;
            // The card is taken when the dialog finishes, whatever the result.
            QObject::connect(w, &QDialog::finished, w, [w, &tarjeta](int) { tarjeta = w->Tarjeta(); });
        });
        return tarjeta;
    };
    return f;
}
