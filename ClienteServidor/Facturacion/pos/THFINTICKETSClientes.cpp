// The end-of-ticket window's customer pages: document kind, customer list and search, cash
// customer, member cards.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/RelojNegocio.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

const QString kDenominacionIncorrecta = QStringLiteral("Denominación INCORRECTA ...");

// Shared warning text, shown by ClienteSoloDocumento and GuardaCliente when the name field is
// empty.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setMinimumHeight(48);
    b->setAutoDefault(false);
    return b;
}

// Builds a line edit with a fixed object name; the maximum length caps what the clerk can type,
// and setText in this window cuts longer values to that length.
QLineEdit* Campo(QWidget* padre, const char* nombre, int largo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);
    return e;
}

// Pages have no parent here; they are reparented when MontaPaginasClientes adds them to
// PFinTickets.
QWidget* Pagina(const char* nombre) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// Up and down move the grid's current row, as the touch arrows do.
void MueveFila(QTableWidget* g, int paso) {
    // clamp needs its upper bound to be at least the lower one, so an empty grid must return
    // before rowCount() - 1 becomes -1.
    if (g->rowCount() == 0) return;
    // With 5 rows, row 4 plus 1 clamps to 4 and row 0 minus 1 clamps to 0; with no current row
    // (-1), a step of -1 gives -2 and lands on row 0.
    const int fila = std::clamp(g->currentRow() + paso, 0, g->rowCount() - 1);
    g->setCurrentCell(fila, 0);
    g->setFocus();
}

}  // namespace

// Builds the five customer pages, wires each button to its handler or to a dialog result, and adds
// every page to PFinTickets.
void THFINTICKETS::MontaPaginasClientes() {
    // Document kind.
    TabDocumento = Pagina("TabDocumento");
    {
        auto* l = new QGridLayout(TabDocumento);
        BTicket = Boton(TabDocumento, "BTicket", QStringLiteral("Ticket"));
        BAlbaran = Boton(TabDocumento, "BAlbaran", QStringLiteral("Albarán"));
        BFactura = Boton(TabDocumento, "BFactura", QStringLiteral("Factura"));
        BTicketCliente = Boton(TabDocumento, "BTicketCliente", QStringLiteral("Ticket Cliente"));
        BVolverDocumento = Boton(TabDocumento, "BVolverDocumento", QStringLiteral("Volver"));
        l->addWidget(BTicket, 0, 0);
        l->addWidget(BFactura, 0, 1);
        l->addWidget(BAlbaran, 1, 0);
        l->addWidget(BTicketCliente, 1, 1);
        l->addWidget(BVolverDocumento, 2, 0, 1, 2);
        // The values passed to EligeDocumento become TipoDocumento: 0 Ticket, 1 Factura, 2
        // Albarán, 3 Ticket Cliente, which is not the order of the buttons on the grid.
        connect(BTicket, &QPushButton::clicked, this, [this] { EligeDocumento(0); });
        connect(BFactura, &QPushButton::clicked, this, [this] { EligeDocumento(1); });
        connect(BAlbaran, &QPushButton::clicked, this, [this] { EligeDocumento(2); });
        connect(BTicketCliente, &QPushButton::clicked, this, [this] { EligeDocumento(3); });
        // Result 2 is the exit that both Volver and Cancelar use, apart from result 1, which a
        // finished choice uses.
        connect(BVolverDocumento, &QPushButton::clicked, this, [this] { done(2); });
    }

    // Customer list.
    TabClientesFactura = Pagina("TabClientesFactura");
    {
        auto* l = new QVBoxLayout(TabClientesFactura);
        GClientes = PiezasVentana::Tabla(TabClientesFactura, QStringLiteral("GClientes"),
                                         {QStringLiteral("Código"), QStringLiteral("Denominación")});
        l->addWidget(GClientes, 1);
        auto* botones = new QHBoxLayout;
        BAnteriorCliente = Boton(TabClientesFactura, "BAnteriorCliente", QStringLiteral("Anterior"));
        BSiguienteCliente = Boton(TabClientesFactura, "BSiguienteCliente", QStringLiteral("Siguiente"));
        BBuscar = Boton(TabClientesFactura, "BBuscar", QStringLiteral("Buscar"));
        BSeleccion = Boton(TabClientesFactura, "BSeleccion", QStringLiteral("Selección"));
        BClienteContado = Boton(TabClientesFactura, "BClienteContado", QStringLiteral("Cliente Contado"));
        BCancelarClientes = Boton(TabClientesFactura, "BCancelarClientes", QStringLiteral("Cancelar"));
        for (QPushButton* b :
             {BAnteriorCliente, BSiguienteCliente, BBuscar, BSeleccion, BClienteContado, BCancelarClientes})
            botones->addWidget(b);
        l->addLayout(botones);
        // The touch arrows and the keyboard's up and down keys share MueveFila, so both stop at
        // the first and last rows.
        connect(BAnteriorCliente, &QPushButton::clicked, this, [this] { MueveFila(GClientes, -1); });
        connect(BSiguienteCliente, &QPushButton::clicked, this, [this] { MueveFila(GClientes, 1); });
        connect(BBuscar, &QPushButton::clicked, this, [this] {
            // The search field is emptied on each visit; the earlier filter stays in
            // FiltroClientes until Intro replaces it.
            EAlfaNumerico->clear();
            MuestraPagina(TabAlfanumerico);
        });
        connect(BSeleccion, &QPushButton::clicked, this, &THFINTICKETS::SeleccionaCliente);
        // A double click selects the same way as the Selección button does: it acts on the current
        // row that the click has just set.
        connect(GClientes, &QTableWidget::cellDoubleClicked, this, [this] { SeleccionaCliente(); });
        connect(BClienteContado, &QPushButton::clicked, this, [this] {
            MuestraPagina(TabContado);
            // The CIF field takes the focus first, because leaving it calls SalidaCif, which fills
            // the other fields from a customer that already has that NIF.
            ECifContado->setFocus();
        });
        connect(BCancelarClientes, &QPushButton::clicked, this, [this] { done(2); });
    }

    // Letter keyboard of the search.
    TabAlfanumerico = Pagina("TabAlfanumerico");
    {
        auto* l = new QVBoxLayout(TabAlfanumerico);
        EAlfaNumerico = Campo(TabAlfanumerico, "EAlfaNumerico", 40);
        l->addWidget(EAlfaNumerico);
        // Each row has exactly ten keys, so f * 10 + c gives each key a unique name: row 2, column
        // 9 is BTecla29.
        const QStringList filas{QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"),
                                QStringLiteral("ASDFGHJKLÑ"), QStringLiteral("ZXCVBNM,./")};
        auto* teclas = new QGridLayout;
        for (int f = 0; f < filas.size(); ++f)
            for (int c = 0; c < filas.at(f).size(); ++c) {
                const QString t = filas.at(f).at(c);
                auto* b = new QPushButton(t, TabAlfanumerico);
                b->setObjectName(QStringLiteral("BTecla") + QString::number(f * 10 + c));
                b->setMinimumSize(48, 44);
                b->setAutoDefault(false);
                // The keys never take the focus, so the cursor and any selection stay in
                // EAlfaNumerico and PulsaTecla inserts at the cursor.
                b->setFocusPolicy(Qt::NoFocus);
                teclas->addWidget(b, f, c);
                connect(b, &QPushButton::clicked, this, [this, t] { PulsaTecla(t); });
            }
        l->addLayout(teclas);
        auto* abajo = new QHBoxLayout;
        auto* espacio = Boton(TabAlfanumerico, "BEspacio", QStringLiteral("Espacio"));
        auto* borra = Boton(TabAlfanumerico, "BBorraLetra", QStringLiteral("<-"));
        auto* intro = Boton(TabAlfanumerico, "BIntroAlfa", QStringLiteral("Intro"));
        for (QPushButton* b : {espacio, borra, intro}) {
            b->setFocusPolicy(Qt::NoFocus);
            // The space bar gets a stretch of 3 against 1 for each of the other two, so it fills
            // three fifths of the row.
            abajo->addWidget(b, b == espacio ? 3 : 1);
        }
        l->addLayout(abajo);
        connect(espacio, &QPushButton::clicked, this, [this] { PulsaTecla(QStringLiteral(" ")); });
        // The string "<-" is the token that PulsaTecla turns into a backspace instead of inserting
        // it.
        connect(borra, &QPushButton::clicked, this, [this] { PulsaTecla(QStringLiteral("<-")); });
        connect(intro, &QPushButton::clicked, this, &THFINTICKETS::IntroAlfanumerico);
        // Both the Intro key and the physical Enter key run the same search.
        connect(EAlfaNumerico, &QLineEdit::returnPressed, this, &THFINTICKETS::IntroAlfanumerico);
    }

    // Cash customer.
    TabContado = Pagina("TabContado");
    {
        auto* l = new QGridLayout(TabContado);
        ECifContado = Campo(TabContado, "ECifContado", 12);
        EDenominacionContado = Campo(TabContado, "EDenominacionContado", 40);
        EDireccionContado = Campo(TabContado, "EDireccionContado", 10);
        EPostalContado = Campo(TabContado, "EPostalContado", 6);
        EPoblacionContado = Campo(TabContado, "EPoblacionContado", 50);
        EProvinciaContado = Campo(TabContado, "EProvinciaContado", 50);
        EPaisContado = Campo(TabContado, "EPaisContado", 30);
        const std::pair<const char*, QLineEdit*> campos[] = {{"CIF", ECifContado},
                                                             {"Denominación", EDenominacionContado},
                                                             {"Dirección", EDireccionContado},
                                                             {"Código Postal", EPostalContado},
                                                             {"Población", EPoblacionContado},
                                                             {"Provincia", EProvinciaContado},
                                                             {"País", EPaisContado}};
        int fila = 0;
        for (const auto& [texto, campo] : campos) {
            l->addWidget(new QLabel(QString::fromUtf8(texto), TabContado), fila, 0);
            l->addWidget(campo, fila, 1);
            // The button beside the field puts the focus in it, for a finger.
            auto* b = new QPushButton(QStringLiteral("..."), TabContado);
            // mid(1) drops the leading letter of the field name, so "ECifContado" gives
            // "SBCifContado".
            b->setObjectName(QStringLiteral("SB") + campo->objectName().mid(1));
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            l->addWidget(b, fila, 2);
            // The pointer is copied out of the structured binding, because the campos array is
            // destroyed when this block ends, while the lambda lives on.
            QLineEdit* c = campo;
            connect(b, &QPushButton::clicked, this, [c] { c->setFocus(); });
            ++fila;
        }
        // editingFinished fires both on Enter and when the field loses focus, so tapping another
        // field also runs the NIF lookup.
        connect(ECifContado, &QLineEdit::editingFinished, this, &THFINTICKETS::SalidaCif);
        auto* botones = new QHBoxLayout;
        BClienteTemporal = Boton(TabContado, "BClienteTemporal", QStringLiteral("Cliente solo a Documento"));
        BGuardaCliente = Boton(TabContado, "BGuardaCliente", QStringLiteral("Guarda Cliente"));
        BCerrarContado = Boton(TabContado, "BCerrarContado", QStringLiteral("Cerrar"));
        for (QPushButton* b : {BClienteTemporal, BGuardaCliente, BCerrarContado}) botones->addWidget(b);
        l->addLayout(botones, fila, 0, 1, 3);
        connect(BClienteTemporal, &QPushButton::clicked, this, &THFINTICKETS::ClienteSoloDocumento);
        connect(BGuardaCliente, &QPushButton::clicked, this, &THFINTICKETS::GuardaCliente);
        connect(BCerrarContado, &QPushButton::clicked, this, [this] { MuestraPagina(TabClientesFactura); });
        // TAp() is read only when ModulosDatos has an instance; when Peluqueria is "Si", the
        // document-only cash customer is not offered.
        if (ModulosDatos::instancia() && TAp().Peluqueria == QStringLiteral("Si")) BClienteTemporal->hide();
    }

    // Member cards ("Datos Carnet").
    TabClientes = Pagina("TabClientes");
    {
        auto* l = new QGridLayout(TabClientes);
        l->addWidget(new QLabel(QStringLiteral("Datos Carnet"), TabClientes), 0, 0, 1, 2);
        EBarras = Campo(TabClientes, "EBarras", 9);
        ECodigo = Campo(TabClientes, "ECodigo", 10);
        ESocio = Campo(TabClientes, "ESocio", 40);
        EDireccion = Campo(TabClientes, "EDireccion", 40);
        EPoblacion = Campo(TabClientes, "EPoblacion", 50);
        EPostal = Campo(TabClientes, "EPostal", 5);
        ETelefono = Campo(TabClientes, "ETelefono", 15);
        EColegio = Campo(TabClientes, "EColegio", 50);
        EFechaNacimiento = Campo(TabClientes, "EFechaNacimiento", 8);
        // The mask allows only digits in a two-digit day, month and year pattern, and it shows '_'
        // for each empty place.
        EFechaNacimiento->setInputMask(QStringLiteral("99/99/99;_"));
        EMadrePadre = Campo(TabClientes, "EMadrePadre", 30);
        const std::pair<const char*, QLineEdit*> campos[] = {
            {"Código Barras", EBarras},    {"Código", ECodigo},       {"Socio", ESocio},
            {"Direccion", EDireccion},     {"Población", EPoblacion}, {"C.Postal", EPostal},
            {"Teléfono", ETelefono},       {"Colegio", EColegio},     {"F. Nacimiento", EFechaNacimiento},
            {"Padre / Madre", EMadrePadre}};
        // Row 0 holds the "Datos Carnet" title, so the fields start at row 1; after the loop, fila
        // points at the first free row for the buttons.
        int fila = 1;
        for (const auto& [texto, campo] : campos) {
            l->addWidget(new QLabel(QString::fromUtf8(texto), TabClientes), fila, 0);
            l->addWidget(campo, fila++, 1);
        }
        auto* botones = new QHBoxLayout;
        BGrabarTarjeta = Boton(TabClientes, "BGrabarTarjeta", QStringLiteral("Grabar"));
        BVolverTarjeta = Boton(TabClientes, "BVolverTarjeta", QStringLiteral("Volver"));
        botones->addWidget(BGrabarTarjeta);
        botones->addWidget(BVolverTarjeta);
        l->addLayout(botones, fila, 0, 1, 2);
        // A scanner that ends its read with Enter triggers the card lookup directly.
        connect(EBarras, &QLineEdit::returnPressed, this, &THFINTICKETS::LeeTarjeta);
        connect(BGrabarTarjeta, &QPushButton::clicked, this, &THFINTICKETS::GrabaTarjeta);
        connect(BVolverTarjeta, &QPushButton::clicked, this, [this] { done(2); });
    }

    // The pages must belong to PFinTickets before MuestraPagina or setCurrentWidget can bring any
    // of them to the front.
    for (QWidget* p : {TabDocumento, TabClientesFactura, TabAlfanumerico, TabContado, TabClientes})
        PFinTickets->addWidget(p);
}

// Every warning is logged first; if an AvisoTactil callback has been set, it replaces the standard
// touch message box.
void THFINTICKETS::Avisa(const QString& Texto) {
    qCInfo(lcPos) << "Aviso del final de ticket:" << Texto;
    if (AvisoTactil)
        AvisoTactil(Texto);
    else
        THMENSAJETACTIL::Avisa(this, Texto);
}

void THFINTICKETS::PonTarjetaCliente(int Valor) {
    // Every value is stored, but only 1 opens the card page, with the focus on the barcode field
    // ready for a scan.
    ModoTarjetas = quint8(Valor);
    if (Valor != 1) return;
    MuestraPagina(TabClientes);
    EBarras->setFocus();
}

void THFINTICKETS::PreparaTarjetaCliente() {
    // The flag makes LeeTarjeta close the dialog as soon as a card is found, instead of leaving
    // the card open for editing.
    tarjetaCierre_ = true;
    PonTarjetaCliente(1);
}

void THFINTICKETS::ModoClientes() {
    setWindowTitle(QStringLiteral("Matenimiento de Clientes "));
    // The list is loaded with the current FiltroClientes, so after GuardaCliente it shows the
    // customer that was just saved.
    shell::EjecutaComando(lcPos, "Lista de clientes", [&] { CargaClientes(); });
    MuestraPagina(TabClientesFactura);
    GClientes->setFocus();
}

void THFINTICKETS::EligeDocumento(int Tipo) {
    TipoDocumento = quint8(Tipo);
    // A plain ticket needs no customer and closes with result 1 at once; the other three kinds go
    // on to the customer list.
    if (Tipo == 0) {
        done(1);
        return;
    }
    shell::EjecutaComando(lcPos, "Lista de clientes", [&] { CargaClientes(); });
    MuestraPagina(TabClientesFactura);
    GClientes->setFocus();
}

void THFINTICKETS::CargaClientes() {
    // Both the cache and the grid are emptied before the query, so if the query stops with an
    // error they stay empty and in step rather than stale.
    clientes_.clear();
    GClientes->setRowCount(0);
    clientes_ = ClientesFinTicket::Clientes(DMFactu().DataFactu, FiltroClientes);
    GClientes->setRowCount(int(clientes_.size()));
    for (int i = 0; i < int(clientes_.size()); ++i) {
        GClientes->setItem(i, 0, new QTableWidgetItem(QString::number(clientes_[size_t(i)].Codigo)));
        GClientes->setItem(i, 1, new QTableWidgetItem(clientes_[size_t(i)].Denominacion));
    }
    // The first row is made current, so Selección works without a tap first; with no rows,
    // currentRow stays -1.
    if (!clientes_.empty()) GClientes->setCurrentCell(0, 0);
}

ClientesFinTicket::TClienteLista THFINTICKETS::ClienteFila() const {
    const int fila = GClientes->currentRow();
    // The grid rows and clientes_ share their indexes, because CargaClientes fills both in one
    // loop.
    if (fila < 0 || fila >= int(clientes_.size())) return {};
    return clientes_[size_t(fila)];
}

void THFINTICKETS::SeleccionaCliente() {
    const ClientesFinTicket::TClienteLista c = ClienteFila();
    // A Codigo of 0 is treated as no customer: this covers having no current row.
    if (c.Codigo == 0) return;
    bool hecho = false;
    shell::EjecutaComando(lcPos, "Selección de cliente", [&] {
        // Mode 1 marks the ticket lines with the customer and document kind, and mode 0 moves the
        // invoice found by FacturaBusqueda to this customer; any other mode, such as 3 from
        // EligeClienteRegistrado, writes nothing and only records the choice.
        if (ModoSeleccion == 1)
            ClientesFinTicket::MarcaCliente(DMFactu().DataFactu, FilasTicket, c.Codigo, TipoDocumento);
        else if (ModoSeleccion == 0)
            ClientesFinTicket::CambiaClienteFactura(DMFactu().DataFactu, QString(DMFactu().FacturaBusqueda),
                                                    TAp().Periodo, c);
        hecho = true;
    });
    // hecho is set only when the lambda reaches its end, so if the write stops partway the dialog
    // stays open on the list.
    if (!hecho) return;
    // For example, in mode 3 with customer 57 on the current row, nothing is written,
    // ClienteSeleccionado becomes 57 and the dialog returns 1.
    if (ModoSeleccion == 1 || ModoSeleccion == 3) ClienteSeleccionado = c.Codigo;
    done(1);
}

void THFINTICKETS::PulsaTecla(const QString& Tecla) {
    // QLineEdit::insert replaces any selected text, so a selected word is overwritten by the key
    // pressed.
    if (Tecla == QLatin1String("<-"))
        EAlfaNumerico->backspace();
    else
        EAlfaNumerico->insert(Tecla);
}

void THFINTICKETS::IntroAlfanumerico() {
    // The filter is kept in FiltroClientes, so later reloads from ModoClientes or EligeDocumento
    // reuse it.
    FiltroClientes = EAlfaNumerico->text();
    shell::EjecutaComando(lcPos, "Búsqueda de clientes", [&] { CargaClientes(); });
    MuestraPagina(TabClientesFactura);
    GClientes->setFocus();
}

void THFINTICKETS::SalidaCif() {
    shell::EjecutaComando(lcPos, "Datos de contado", [&] {
        const std::optional<ClientesFinTicket::TContadoNif> c =
            ClientesFinTicket::ContadoPorNif(DMFactu().DataFactu, ECifContado->text());
        // If no customer has the NIF, the fields are overwritten with a default TContadoNif's
        // values; EPaisContado is never touched, in either case.
        const ClientesFinTicket::TContadoNif v = c.value_or(ClientesFinTicket::TContadoNif{});
        EDenominacionContado->setText(v.Denominacion);
        EDireccionContado->setText(v.Direccion);
        EPostalContado->setText(v.Postal);
        EPoblacionContado->setText(v.Poblacion);
        EProvinciaContado->setText(v.Provincia);
    });
}

FicheroContado::TLineasContado THFINTICKETS::LineasContado() const {
    // The braces fill TLineasContado in its member order, so this order must match: Nif,
    // Denominacion, Direccion, Postal, Poblacion, Provincia, Pais.
    return {ECifContado->text(),       EDenominacionContado->text(), EDireccionContado->text(), EPostalContado->text(),
            EPoblacionContado->text(), EProvinciaContado->text(),    EPaisContado->text()};
}

void THFINTICKETS::ClienteSoloDocumento() {
    if (EDenominacionContado->text().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, kDenominacionIncorrecta);
        EDenominacionContado->setFocus();
        return;
    }
    bool hecho = false;
    shell::EjecutaComando(lcPos, "Cliente de contado", [&] {
        const FicheroContado::TLineasContado d = LineasContado();
        // When the window carries a cash record (Documento not 0), that record is updated and
        // saved; otherwise the data goes into the file on the program path.
        if (ContadoDocumento.Documento != 0) {
            ContadoDocumento.Denominacion = d.Denominacion;
            ContadoDocumento.Nif = d.Nif;
            ContadoDocumento.Direccion = d.Direccion;
            ContadoDocumento.Postal = d.Postal;
            ContadoDocumento.Poblacion = d.Poblacion;
            ContadoDocumento.Provincia = d.Provincia;
            DMProcesos().GrabaContado(ContadoProcesos::AjustaContado(ContadoDocumento));
        } else {
            // A file that cannot be written stops here: the lines are not marked.
            FicheroContado::Escribe(FicheroContado::RutaPrograma(), FicheroContado::TextoVentana(d));
        }
        // The ticket lines are then marked with the counter customer that comes from the CtaTpvCV
        // account, not with a customer of their own.
        ClientesFinTicket::MarcaCliente(DMFactu().DataFactu, FilasTicket,
                                        ClientesFinTicket::ClienteMostrador(QString(OpVentas().CtaTpvCV)),
                                        TipoDocumento, true);
        hecho = true;
    });
    if (!hecho) return;
    // The name goes back to the caller through TextoDevuelto.
    TextoDevuelto = EDenominacionContado->text();
    done(1);
}

void THFINTICKETS::GuardaCliente() {
    if (EDenominacionContado->text().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, kDenominacionIncorrecta);
        EDenominacionContado->setFocus();
        return;
    }
    shell::EjecutaComando(lcPos, "Alta de cliente de contado", [&] {
        const FicheroContado::TLineasContado d = LineasContado();
        const ClientesFinTicket::TClienteGuardado g =
            ClientesFinTicket::GuardaCliente(DMFactu().DataFactu, {d.Nif, d.Denominacion, d.Direccion, d.Postal,
                                                                   d.Poblacion, d.Provincia, d.Pais});
        // ClienteSeleccionado and CuentaBusqueda are set from the new record before the list
        // reloads.
        ClienteSeleccionado = g.Codigo;
        DMFactu().CuentaBusqueda = g.Cuenta;
        // Filtering on the new name makes the reloaded list show the new customer; ModoClientes
        // then switches to that page, and the dialog stays open.
        FiltroClientes = d.Denominacion;
        ModoClientes();
    });
}

void THFINTICKETS::LeeTarjeta() {
    const QString tecleado = EBarras->text().trimmed();
    // An empty or all-space read does nothing, so a stray Enter keeps the fields as they are.
    if (tecleado.isEmpty()) return;
    shell::EjecutaComando(lcPos, "Lectura de tarjeta", [&] {
        const QString codigo = ClientesFinTicket::CodigoTarjeta(tecleado);
        // The field is replaced with CodigoTarjeta's form of the read, so it shows the same code
        // that is looked up and later saved.
        EBarras->setText(codigo);
        const std::optional<ClientesFinTicket::TTarjetaSocio> t =
            ClientesFinTicket::LeeTarjeta(DMFactu().DataFactu, codigo);
        const ClientesFinTicket::TTarjetaSocio v = t.value_or(ClientesFinTicket::TTarjetaSocio{});
        // ECodigo stays empty when there is no card, because a default-constructed record's number
        // is not shown.
        ECodigo->setText(t ? QString::number(v.Codigo) : QString());
        ESocio->setText(v.Denominacion);
        EDireccion->setText(v.Direccion);
        EPoblacion->setText(v.Poblacion);
        EPostal->setText(v.Postal);
        ETelefono->setText(v.Telefono);
        EColegio->setText(v.Colegio);
        EFechaNacimiento->setText(v.FechaNacimiento);
        EMadrePadre->setText(v.MadrePadre);
        // These returns leave only the lambda: when no card is found, the blanked fields stay and
        // the focus stays on the barcode.
        if (!t) return;
        if (tarjetaCierre_) {
            TextoDevuelto = v.Denominacion;
            done(1);
            return;
        }
        // A card read for editing puts the focus on the next field.
        ECodigo->setFocus();
    });
}

void THFINTICKETS::GrabaTarjeta() {
    if (EBarras->text().trimmed().isEmpty()) {
        EBarras->setFocus();
        return;
    }
    bool hecho = false;
    shell::EjecutaComando(lcPos, "Grabación de tarjeta", [&] {
        ClientesFinTicket::TTarjetaSocio t;
        t.CodigoCuentas = EBarras->text().trimmed();
        // toInt gives 0 for empty or non-numeric text, so a card typed without a number is sent
        // with Codigo 0.
        t.Codigo = ECodigo->text().trimmed().toInt();
        t.Denominacion = ESocio->text();
        t.Direccion = EDireccion->text();
        t.Poblacion = EPoblacion->text();
        t.Postal = EPostal->text();
        t.Telefono = ETelefono->text();
        t.Colegio = EColegio->text();
        t.FechaNacimiento = EFechaNacimiento->text();
        t.MadrePadre = EMadrePadre->text();
        // The work date in TAp takes priority; when it is blank, the business date is formatted as
        // dd/MM/yy, and that text goes through InvierteFecha before the save.
        const QString trabajo = QString(TAp().FechaTrabajo).trimmed();
        const QString hoy = FuncionesFechas::InvierteFecha(
            trabajo.isEmpty() ? core::RelojNegocio::FechaNegocio().toString(QStringLiteral("dd/MM/yy")) : trabajo);
        ClientesFinTicket::GrabaTarjeta(DMFactu().DataFactu, t, hoy);
        TextoDevuelto = t.Denominacion;
        hecho = true;
    });
    // The fields are cleared only after the save has finished, so a failed save keeps the typed
    // data for another try.
    if (!hecho) return;
    for (QLineEdit* e : {EBarras, ECodigo, ESocio, EDireccion, EPoblacion, EPostal, ETelefono, EColegio,
                         EFechaNacimiento, EMadrePadre})
        e->clear();
    EBarras->setFocus();
}

// Opens a separate THFINTICKETS in mode 3 for a customer choice that writes nothing; Cliente is
// changed only when it returns true.
bool THFINTICKETS::EligeClienteRegistrado(QWidget* Padre, qint32& Cliente) {
    qint32 elegido = 0;
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THFINTICKETS"), Padre, [&](QDialog& d) {
        auto* f = qobject_cast<THFINTICKETS*>(&d);
        // If the registered form is not a THFINTICKETS, nothing is set up, elegido stays 0 and the
        // function returns false.
        if (!f) return;
        f->ModoSeleccion = 3;
        f->ModoClientes();
        // The code is read in finished, while the dialog object still exists; the lambda writes it
        // into elegido in this function.
        QObject::connect(f, &QDialog::finished, f, [f, &elegido](int resultado) {
            if (resultado == 1) elegido = f->ClienteSeleccionado;
        });
    });
    // Both a result of 1 and a non-zero code are needed, so closing with Cancelar or Volver
    // (result 2) leaves Cliente unchanged.
    if (r != 1 || elegido == 0) return false;
    Cliente = elegido;
    return true;
}
