// The end-of-ticket window's small dialogs: the numeric keypad, the other operations, a customer's
// treatments, a hairdresser line's operator, discount and dye, the waiters; and the entry of the
// document-kind page.
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FinTickets.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETSComun.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Value.h"

using namespace fintickets;

namespace {

// Builds the touch picking lists for operators and waiters: icon mode, with fixed 150 by 60 cells
// that reflow with the width and cannot be dragged.
QListWidget* Lista(QWidget* Padre, const char* Nombre) {
    auto* l = new QListWidget(Padre);
    l->setObjectName(QLatin1String(Nombre));
    l->setViewMode(QListView::IconMode);
    l->setResizeMode(QListView::Adjust);
    l->setGridSize(QSize(150, 60));
    l->setMovement(QListView::Static);
    l->setFont(Grande(l->font(), 12));
    return l;
}

// Moves the grid's current row one up or down.
void MueveFila(QTableWidget* g, int Paso) {
    // The target row is checked against the grid, so a step past either end does nothing. On an
    // empty grid currentRow is -1, a step of 1 gives row 0, and rowCount 0 rejects it. The current
    // cell always moves to column 0.
    const int f = g->currentRow() + Paso;
    if (f >= 0 && f < g->rowCount()) g->setCurrentCell(f, 0);
}

}  // namespace

// Builds the five small pages into the PFinTickets stack. Each page ends the dialog through done:
// 1 when something was chosen or stored, 2 for Volver and Cancelar. The caller tells the two apart
// by the result code.
void THFINTICKETS::MontaPaginasPequenas() {
    // Numeric keypad.
    TabNumerico = Pagina(PFinTickets, "TabNumerico");
    auto* n = new QGridLayout(TabNumerico);
    LNumerico = Etiqueta(TabNumerico, QStringLiteral("Datos Númericos"));
    ENumerico = Campo(TabNumerico, "ENumerico");
    ENumerico->setAlignment(Qt::AlignRight);
    n->addWidget(LNumerico, 0, 0, 1, 3);
    n->addWidget(ENumerico, 1, 0, 1, 3);
    // Fourteen keys are laid three to a row from grid row 2. Key i goes to row 2 + i / 3, column i
    // % 3, so "R" (index 13) lands on row 6, column 1.
    const char* teclas[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "<-", "B", "R"};
    for (int i = 0; i < int(std::size(teclas)); ++i) {
        const QString t = QLatin1String(teclas[i]);
        QPushButton* b = Tecla(TabNumerico, t);
        // The key is renamed from Tecla's "Tecla" prefix so it cannot share an object name with
        // the hairdresser keypad's keys, which get "TeclaPQ".
        b->setObjectName(QStringLiteral("TeclaNumerico") + t);
        n->addWidget(b, 2 + i / 3, i % 3);
        // The caption is captured by value, so each key passes its own text to TeclaNumerico.
        connect(b, &QPushButton::clicked, this, [this, t] { TeclaNumerico(t); });
    }

    // Other operations.
    TabOtros = Pagina(PFinTickets, "TabOtros");
    auto* o = new QVBoxLayout(TabOtros);
    BResumenOrdenPlatos = Boton(TabOtros, "BResumenOrdenPlatos", QStringLiteral("Resumen Orden Platos"));
    BAbrirCajon = Boton(TabOtros, "BAbrirCajon", QStringLiteral("Abrir Cajon"));
    BTicketsManuales = Boton(TabOtros, "BTicketsManuales", QStringLiteral("Tickets Manuales"));
    BAplicarDescuento = Boton(TabOtros, "BAplicarDescuento", QStringLiteral("Aplicar Descuento"));
    BVolverOtros = Boton(TabOtros, "BVolverOtros", QStringLiteral("Volver"));
    for (QPushButton* b : {BResumenOrdenPlatos, BAbrirCajon, BTicketsManuales, BAplicarDescuento, BVolverOtros})
        o->addWidget(b);
    connect(BAbrirCajon, &QPushButton::clicked, this, &THFINTICKETS::AbreCajonOtros);
    connect(BTicketsManuales, &QPushButton::clicked, this,
            [this] { AbreFormaRegistrada(QStringLiteral("THTICKETSMANUALES"), BTicketsManuales->text()); });
    connect(BResumenOrdenPlatos, &QPushButton::clicked, this,
            [this] { AbreFormaRegistrada(QStringLiteral("THTELEVENTAS"), BResumenOrdenPlatos->text()); });
    connect(BAplicarDescuento, &QPushButton::clicked, this, [this] {
        // With no discount article set in the sales options, the button does nothing.
        if (QString(OpVentas().ArticuloDescuentoLV).trimmed().isEmpty()) return;
        MuestraPagina(TabNumerico);
        // This flag is what makes TeclaNumerico's "R" key also write the ImporteDescuentoTicket
        // cache item.
        descuentoTicket_ = true;
        ENumerico->setFocus();
        Dimensiona(300);
    });
    // Result 2 leaves the page without any operation.
    connect(BVolverOtros, &QPushButton::clicked, this, [this] { done(2); });

    // Treatments sold to a customer reference.
    TabTratamientos = Pagina(PFinTickets, "TabTratamientos");
    auto* t = new QGridLayout(TabTratamientos);
    GTratamientos =
        PiezasVentana::Tabla(TabTratamientos, QStringLiteral("GTratamientos"),
                             {QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Extra")});
    auto* sube = Boton(TabTratamientos, "BSubeTratamientos", QStringLiteral("Arriba"));
    auto* baja = Boton(TabTratamientos, "BBajaTratamientos", QStringLiteral("Abajo"));
    BCerrarTratamientos = Boton(TabTratamientos, "BCerrarTratamientos", QStringLiteral("Cerrar"));
    // The grid spans the three button rows on the left; Arriba, Abajo and Cerrar stack in column
    // 1.
    t->addWidget(GTratamientos, 0, 0, 3, 1);
    t->addWidget(sube, 0, 1);
    t->addWidget(baja, 1, 1);
    t->addWidget(BCerrarTratamientos, 2, 1);
    connect(sube, &QPushButton::clicked, this, [this] { MueveFila(GTratamientos, -1); });
    connect(baja, &QPushButton::clicked, this, [this] { MueveFila(GTratamientos, 1); });
    connect(BCerrarTratamientos, &QPushButton::clicked, this, [this] { done(1); });

    // Hairdresser lines: operator, discount and dye.
    TabLineasPeluqueria = Pagina(PFinTickets, "TabLineasPeluqueria");
    auto* p = new QGridLayout(TabLineasPeluqueria);
    LVOperarios = Lista(TabLineasPeluqueria, "LVOperarios");
    EOperarioPQ = Campo(TabLineasPeluqueria, "EOperarioPQ", true);
    EResultadoPQ = Campo(TabLineasPeluqueria, "EResultadoPQ");
    EDescuentoPQ = Campo(TabLineasPeluqueria, "EDescuentoPQ", true);
    ETintePQ = Campo(TabLineasPeluqueria, "ETintePQ", true);
    p->addWidget(LVOperarios, 0, 0, 1, 4);
    // Labels and fields take rows 1 to 4, which leaves fila at 5 for the keypad.
    int fila = 1;
    // Each pair is a caption and the field beside it. Dato, the entry field, comes last, under the
    // three read-only results.
    for (const auto& [texto, e] : {std::pair{"Operario", EOperarioPQ}, std::pair{"Descuento", EDescuentoPQ},
                                   std::pair{"Tinte", ETintePQ}, std::pair{"Dato", EResultadoPQ}}) {
        p->addWidget(Etiqueta(TabLineasPeluqueria, QString::fromUtf8(texto)), fila, 0);
        p->addWidget(e, fila++, 1, 1, 3);
    }
    // Fourteen keys are laid four to a row from row 5. Key i goes to row 5 + i / 4, column i % 4,
    // so "Intro" (index 13) is on row 8, column 1. TeclaPeluqueria types the "," and "/" keys as
    // text.
    const char* teclasPQ[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "/", "<-", "Intro"};
    for (int i = 0; i < int(std::size(teclasPQ)); ++i) {
        const QString k = QLatin1String(teclasPQ[i]);
        QPushButton* b = Tecla(TabLineasPeluqueria, k);
        b->setObjectName(QStringLiteral("TeclaPQ") + k);
        p->addWidget(b, fila + i / 4, i % 4);
        connect(b, &QPushButton::clicked, this, [this, k] { TeclaPeluqueria(k); });
    }
    // The four keypad rows put the action buttons on row 9.
    fila += 4;
    BDescuentoPQ = Boton(TabLineasPeluqueria, "BDescuentoPQ", QStringLiteral("Descuento"));
    BTintePQ = Boton(TabLineasPeluqueria, "BTintePQ", QStringLiteral("Tinte"));
    BGrabarPQ = Boton(TabLineasPeluqueria, "BGrabarPQ", QStringLiteral("Grabar"));
    BCancelarPQ = Boton(TabLineasPeluqueria, "BCancelarPQ", QStringLiteral("Cancelar"));
    p->addWidget(BDescuentoPQ, fila, 0);
    p->addWidget(BTintePQ, fila, 1);
    p->addWidget(BGrabarPQ, fila, 2);
    p->addWidget(BCancelarPQ, fila, 3);
    // The operator's code rides in the field's dynamic "Tag" property, which GrabaPeluqueria turns
    // back into a number. The focus then returns to the entry field for the next value.
    connect(LVOperarios, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        EOperarioPQ->setText(i->text());
        EOperarioPQ->setProperty("Tag", i->data(Qt::UserRole));
        EResultadoPQ->setFocus();
    });
    // The discount is taken from the entry field only when FinTickets::DescuentoValido accepts it,
    // and it is shown reformatted with up to two decimals. Either way the entry field is cleared
    // for the next value.
    connect(BDescuentoPQ, &QPushButton::clicked, this, [this] {
        if (FinTickets::DescuentoValido(EResultadoPQ->text()))
            EDescuentoPQ->setText(
                fb::formatNumber(FuncionesTexto::TextoToReal(EResultadoPQ->text()), QStringLiteral("#######.##")));
        else
            THMENSAJETACTIL::Avisa(this, QStringLiteral("Error en Descuento ..."));
        EResultadoPQ->clear();
    });
    // The dye is copied as typed, with no check.
    connect(BTintePQ, &QPushButton::clicked, this, [this] {
        ETintePQ->setText(EResultadoPQ->text());
        EResultadoPQ->clear();
    });
    connect(BGrabarPQ, &QPushButton::clicked, this, &THFINTICKETS::GrabaPeluqueria);
    connect(BCancelarPQ, &QPushButton::clicked, this, [this] { done(2); });

    // Waiters.
    TabCamareros = Pagina(PFinTickets, "TabCamareros");
    auto* c = new QVBoxLayout(TabCamareros);
    c->addWidget(Etiqueta(TabCamareros, QStringLiteral("Seleccione Camarero")));
    LVCamareros = Lista(TabCamareros, "LVCamareros");
    c->addWidget(LVCamareros);
    // The waiter's numeric code goes to the CAMARERO cache item as text, and the dialog closes
    // with result 1.
    connect(LVCamareros, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        DMFactu().PonItemCache(QStringLiteral("CAMARERO"), QString::number(i->data(Qt::UserRole).toInt()));
        done(1);
    });
}

// ---- Numeric keypad.

void THFINTICKETS::ModoNumerico() {
    // Each opening starts from an empty field that has the focus.
    MuestraPagina(TabNumerico);
    ENumerico->clear();
    ENumerico->setFocus();
    Dimensiona(300);
}

// "B" clears, "<-" deletes, "R" accepts, and any other key is typed. A digit key becomes a key
// code by adding the digit to Qt::Key_0, since Qt numbers the digit keys consecutively; "7" gives
// Qt::Key_7.
void THFINTICKETS::TeclaNumerico(const QString& Tecla) {
    if (Tecla == QLatin1String("B")) {
        ENumerico->clear();
        return;
    }
    if (Tecla == QLatin1String("<-")) {
        // The field takes the focus before each synthesized key, as in every key branch here.
        ENumerico->setFocus();
        EnviaTecla(Qt::Key_Backspace);
        return;
    }
    if (Tecla == QLatin1String("R")) {
        // Accepting keeps the trimmed text in numeroTecleado_ and puts its value in
        // DMFactu().ImporteTecleado. In discount mode the value also goes to the
        // ImporteDescuentoTicket cache item. The dialog then closes with result 1.
        numeroTecleado_ = ENumerico->text().trimmed();
        const double valor = FuncionesTexto::TextoToReal(numeroTecleado_);
        DMFactu().ImporteTecleado = valor;
        if (descuentoTicket_)
            DMFactu().PonItemCache(QStringLiteral("ImporteDescuentoTicket"), fb::Value::formatDouble(valor));
        done(1);
        return;
    }
    ENumerico->setFocus();
    // The pad's decimal key writes the system's decimal comma.
    if (Tecla == QLatin1String("."))
        EnviaTecla(Qt::Key_Comma, QStringLiteral(","));
    else
        EnviaTecla(Qt::Key_0 + Tecla.toInt(), Tecla);
}

// ---- Other operations.

void THFINTICKETS::ModoOtros() { MuestraPagina(TabOtros); }

// Opens the cash drawer on LPT1 with a fixed code sequence. A failure is logged and shown, and the
// dialog closes with result 1 in either case.
void THFINTICKETS::AbreCajonOtros() {
    try {
        DMProcesos().AbreCajon(QStringLiteral("LPT1"), QStringLiteral("27|112|0|10|100"));
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Apertura del cajón: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    done(1);
}

void THFINTICKETS::AbreFormaRegistrada(const QString& Clase, const QString& Titulo) {
    // When the registry does not offer the form, the click does nothing.
    if (!RegistroFormularios::instancia().Disponible(Clase, Titulo)) return;
    // The callback prepares the modal form by name. Manual tickets get their ModoTickets slot
    // called. Any other form gets the current table in its Mesa property, an empty NombreMesa, and
    // a call to its ResumenPlatos slot. invokeMethod by name returns false when the form has no
    // such slot.
    RegistroFormularios::instancia().EjecutaModal(Clase, this, [&](QDialog& d) {
        if (Clase == QLatin1String("THTICKETSMANUALES")) {
            QMetaObject::invokeMethod(&d, "ModoTickets", Qt::DirectConnection);
        } else {
            d.setProperty("Mesa", MesaActual);
            d.setProperty("NombreMesa", QString());
            QMetaObject::invokeMethod(&d, "ResumenPlatos", Qt::DirectConnection);
        }
    });
}

// ---- Treatments.

void THFINTICKETS::ModoTratamientos() {
    MuestraPagina(TabTratamientos);
    // The rows are cleared first, so a failed lookup leaves an empty grid.
    GTratamientos->setRowCount(0);
    std::vector<TTratamientoFin> lista;
    try {
        // Treatments are looked up for the customer in DMFactu().ClienteBusqueda.
        lista = FinTickets(DMFactu().DataFactu).Tratamientos(DMFactu().ClienteBusqueda);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Tratamientos: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    for (const TTratamientoFin& t : lista) {
        const int f = GTratamientos->rowCount();
        GTratamientos->insertRow(f);
        GTratamientos->setItem(f, 0, new QTableWidgetItem(t.FechaTic.toString(QStringLiteral("dd/MM/yy"))));
        GTratamientos->setItem(f, 1, new QTableWidgetItem(t.Denominacion));
        GTratamientos->setItem(f, 2, new QTableWidgetItem(t.Texto));
    }
    // The first treatment becomes current, so Arriba and Abajo have a row to move from.
    if (!lista.empty()) GTratamientos->setCurrentCell(0, 0);
}

// ---- Waiters and hairdresser operators.

void THFINTICKETS::CargaOperarios(QListWidget* Lista) {
    // Waiters and hairdresser operators come from the same Camareros query. Each item keeps its
    // code in Qt::UserRole for the click handlers. The list is emptied before the query, and an
    // exception from the query reaches the caller.
    Lista->clear();
    for (const TRepresentanteFin& r : FinTickets(DMFactu().DataFactu).Camareros()) {
        auto* i = new QListWidgetItem(r.Denominacion, Lista);
        i->setData(Qt::UserRole, r.Codigo);
    }
}

void THFINTICKETS::ModoCamareros() {
    MuestraPagina(TabCamareros);
    // A failed load is shown, but the page stays open with an empty list.
    try {
        CargaOperarios(LVCamareros);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Camareros: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    Dimensiona(350);
}

void THFINTICKETS::ModoPeluqueria() {
    MuestraPagina(TabLineasPeluqueria);
    try {
        // As with waiters, a failed load leaves an empty list on a page that still opens.
        CargaOperarios(LVOperarios);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Operarios: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    EResultadoPQ->setFocus();
}

void THFINTICKETS::TeclaPeluqueria(const QString& Tecla) {
    // "," and "/" are added to the end of the text directly rather than sent as keys.
    if (Tecla == QLatin1String(",") || Tecla == QLatin1String("/")) {
        EResultadoPQ->setText(EResultadoPQ->text() + Tecla);
        return;
    }
    EResultadoPQ->setFocus();
    // Every other key acts at the end of the text: the cursor moves there without selecting before
    // the key is sent. So digits always append and "<-" removes the last character.
    EResultadoPQ->end(false);
    if (Tecla == QLatin1String("<-"))
        EnviaTecla(Qt::Key_Backspace);
    else if (Tecla == QLatin1String("Intro"))
        EnviaTecla(Qt::Key_Return);
    else
        EnviaTecla(Qt::Key_0 + Tecla.toInt(), Tecla);
}

void THFINTICKETS::GrabaPeluqueria() {
    // Saving needs an operator chosen from the list; otherwise a warning is shown and the page
    // stays.
    if (EOperarioPQ->text().trimmed().isEmpty()) {
        THMENSAJETACTIL::Avisa(this, QStringLiteral("Aplique Operario ..."));
        return;
    }
    // The three values go to the data module's cache as text. The operator code comes from the
    // "Tag" set when the list item was clicked.
    DMFactu().PonItemCache(QStringLiteral("TintePQ"), ETintePQ->text());
    DMFactu().PonItemCache(QStringLiteral("OperarioPQ"), QString::number(EOperarioPQ->property("Tag").toInt()));
    DMFactu().PonItemCache(QStringLiteral("DescuentoPQ"), EDescuentoPQ->text());
    done(1);
}

// ---- Document kind.

void THFINTICKETS::ModoDocumento() {
    // One installation's counter user "Restaurante" may only make invoices and delivery notes; the
    // company word that names that installation is a setting (empty: no lock).
    const QString palabra = DMFactu().SacaItemConfiguracion(QStringLiteral("EmpresaBloqueoTicketCV")).trimmed();
    // The lock applies only when all three hold: the setting is non-empty, the company name
    // contains it ignoring case (both sides are upper-cased), and the current user's name is
    // exactly RESTAURANTE after trimming and upper-casing.
    bool bloquea = false;
    if (!palabra.isEmpty() && TAp().NombreEmpresa.toUpper().contains(palabra.toUpper())) {
        try {
            bloquea = FinTickets(DMFactu().DataFactu).DenominacionUsuario(TAp().CodigoUsuario).trimmed().toUpper() ==
                      QLatin1String("RESTAURANTE");
        } catch (const std::exception& e) {
            // A failed user lookup is only logged, and the lock stays off.
            qCWarning(lcPos, "Usuario del bloqueo de documentos: %s", e.what());
        }
    }
    // The ticket buttons are found by object name and disabled only if present; nothing here
    // enables them again.
    if (bloquea)
        for (const char* b : {"BTicket", "BTicketCliente"})
            if (auto* w = findChild<QWidget*>(QLatin1String(b))) w->setEnabled(false);
    MuestraPagina(TabDocumento);
}
