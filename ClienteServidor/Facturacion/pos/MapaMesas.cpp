/*
 * Builds and drives the touch table map. The constructor lays out the button row, one tab per room
 * and a hidden bar tab; CargaMesas then places the stored tables on their rooms. A table's touch
 * goes to SeleccionaMesa in configuration mode and to EligeMesa otherwise. Mesas is the slot
 * array, with index 0 unused, that lookup, saving, creation, deletion and repainting all walk.
 * Configurando, PideComensalesSiguiente, BarraPagina and CambioMesaPendiente decide what the next
 * touch does. The reads and writes go through DisposicionMesas, MesasTactil and ComensalesMesa,
 * and their failures reach Falla.
 */
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBObjetoUbicacion.h"

namespace {

const QString kActiveConfiguracion = QStringLiteral("Active Modo Configuración ...");
const QString kSeleccioneMesa = QStringLiteral("Seleccione Mesa ...");
// Dynamic property holding each table's number; Numero reads it and gives 0 for a null table.
const char* kTag = "Tag";

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

}  // namespace

TOpcionesMapa TOpcionesMapa::De(const QString& NumeroSalasCV, const QString& NumeroMesasCV,
                                const QString& ComensalesTPV, int Caja) {
    TOpcionesMapa o;
    // Text that is empty, non-numeric, zero or negative gives the default: " 3 " gives 3 rooms,
    // "abc" gives 1.
    o.NumeroSalas = NumeroSalasCV.trimmed().toInt() > 0 ? NumeroSalasCV.trimmed().toInt() : 1;
    o.NumeroMesas = NumeroMesasCV.trimmed().toInt() > 0 ? NumeroMesasCV.trimmed().toInt() : 10;
    // Only the exact text "Si" turns the diners question on; "si" or " Si" leave it off.
    o.ComensalesTPV = ComensalesTPV == QLatin1String("Si");
    o.Caja = Caja;
    return o;
}

// Abierta, and any value not listed, falls through to red.
QColor MapaMesas::ColorEstado(EstadoMesa e) {
    switch (e) {
    case EstadoMesa::Libre: return QColor(0x00, 0x80, 0x80);       // teal
    case EstadoMesa::Pendiente: return QColor(0xFF, 0xFF, 0x00);   // yellow
    case EstadoMesa::Recuperada: return QColor(0x00, 0x00, 0xFF);  // blue
    case EstadoMesa::Abierta: break;
    }
    return QColor(0xFF, 0x00, 0x00);  // red
}

// BuscaSala finds room pages by this exact caption, so a stored room name must match it character
// for character, double spaces included.
QString MapaMesas::CaptionSala(int n) { return QStringLiteral("Sala  Nº  ") + QString::number(n); }

MapaMesas::MapaMesas(fb::Attachment& db, const TOpcionesMapa& opciones, QWidget* parent)
    : QWidget(parent), db_(db), opciones_(opciones) {
    setObjectName(QStringLiteral("TabMesas"));
    auto* raiz = new QVBoxLayout(this);
    PMesas = new QTabWidget(this);
    PMesas->setObjectName(QStringLiteral("PMesas"));
    raiz->addWidget(PMesas, 1);
    auto* botones = new QHBoxLayout;
    // Makes one text-only tool button, appends it to the row and connects its click to the given
    // member handler.
    auto boton = [&](const char* nombre, const QString& texto, auto metodo) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setMinimumSize(90, 48);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botones->addWidget(b);
        connect(b, &QToolButton::clicked, this, metodo);
        return b;
    };
    SPActivaConfiguracion = boton("SPActivaConfiguracion", QStringLiteral("Activa Modo\nConfiguracion"),
                                  &MapaMesas::SPActivaConfiguracionClick);
    SPCreaNuevaMesa = boton("SPCreaNuevaMesa", QStringLiteral("Crea Nueva\nMesa"), &MapaMesas::SPCreaNuevaMesaClick);
    SPGuardaMesas = boton("SPGuardaMesas", QStringLiteral("Guarda Posición de\ntodas las Mesas"),
                          &MapaMesas::SPGuardaMesasClick);
    SPBorraMesas = boton("SPBorraMesas", QStringLiteral("Borra\nMesa"), &MapaMesas::SPBorraMesasClick);
    SPCambiarNombreMesa = boton("SPCambiarNombreMesa", QStringLiteral("Cambiar Nombre\na la Mesa"),
                                &MapaMesas::SPCambiarNombreMesaClick);
    SPCambiarDibujo = boton("SPCambiarDibujo", QStringLiteral("Cambiar\nDibujo"), &MapaMesas::SPCambiarDibujoClick);
    SPEstiloMesa = boton("SPEstiloMesa", QStringLiteral("Estilo de\nMesa"), &MapaMesas::SPEstiloMesaClick);
    botones->addStretch(1);
    SBComensales = boton("SBComensales", QStringLiteral("Nº de\nComensales"), &MapaMesas::SBComensalesClick);
    SBBarra = boton("SBBarra", QStringLiteral("Ver\nBarra"), &MapaMesas::SBBarraClick);
    // Not connected here: SPCambiarTarifaClick needs the ticket's hour and the night hour, which
    // the map does not hold.
    SPCambiarTarifa = new QToolButton(this);
    SPCambiarTarifa->setObjectName(QStringLiteral("SPCambiarTarifa"));
    SPCambiarTarifa->setMinimumSize(60, 48);
    SPCambiarTarifa->setText(QString::number(TarifaActiva));
    botones->addWidget(SPCambiarTarifa);
    raiz->addLayout(botones);
    // The six editing buttons work only in configuration mode.
    for (QToolButton* b : {SPCreaNuevaMesa, SPGuardaMesas, SPBorraMesas, SPCambiarNombreMesa, SPCambiarDibujo,
                           SPEstiloMesa})
        b->setEnabled(false);

    // Room tabs take indices 0 to NumeroSalas-1, so the bar tab added next sits at index
    // NumeroSalas.
    for (int i = 1; i <= opciones_.NumeroSalas; ++i) {
        auto* sala = new QWidget;
        sala->setObjectName(QStringLiteral("Sala%1").arg(i));
        PMesas->addTab(sala, CaptionSala(i));
        PaginasSalas.push_back(sala);
    }
    // PaginaMostrador - 2 is therefore the bar tab's index: with 3 rooms the bar is tab 3,
    // PaginaMostrador is 5 and its caption reads "Mostrador 5".
    PaginaMostrador = opciones_.NumeroSalas + 2;
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("PaginaMostrador"));
    auto* enBarra = new QHBoxLayout(barra);
    BLineasBarra = new QTableWidget(0, 3, barra);
    BLineasBarra->setObjectName(QStringLiteral("BLineasBarra"));
    BLineasBarra->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Denominación"),
                                             QStringLiteral("Unidades")});
    BLineasBarra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BLineasBarra->setSelectionBehavior(QAbstractItemView::SelectRows);
    BLineasBarra->verticalHeader()->setVisible(false);
    BLineasBarra->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    enBarra->addWidget(BLineasBarra, 1);
    PPanelBarra = new QWidget(barra);
    PPanelBarra->setObjectName(QStringLiteral("PPanelBarra"));
    auto* panel = new QVBoxLayout(PPanelBarra);
    BDevuelveMensajePDA = new QPushButton(QStringLiteral("Devuelve MensajePDA"), PPanelBarra);
    BDevuelveMensajePDA->setObjectName(QStringLiteral("BDevuelveMensajePDA"));
    BPosponeMensaje = new QPushButton(QStringLiteral("Pospone Mensaje"), PPanelBarra);
    BPosponeMensaje->setObjectName(QStringLiteral("BPosponeMensaje"));
    for (QPushButton* b : {BDevuelveMensajePDA, BPosponeMensaje}) {
        b->setMinimumSize(160, 60);
        panel->addWidget(b);
    }
    panel->addStretch(1);
    enBarra->addWidget(PPanelBarra);
    connect(BDevuelveMensajePDA, &QPushButton::clicked, this, &MapaMesas::BDevuelveMensajePDAClick);
    connect(BPosponeMensaje, &QPushButton::clicked, this, &MapaMesas::BPosponeMensajeClick);
    PMesas->addTab(barra, QStringLiteral("Mostrador ") + QString::number(PaginaMostrador));
    PMesas->setTabVisible(PMesas->count() - 1, false);
    // State colours are reread on each tab change, but only while the map is visible.
    connect(PMesas, &QTabWidget::currentChanged, this, [this] {
        if (isVisible()) PintaEstadoMesas();
    });
    // Slot 0 stays unused, so positions run 1..NumeroMesas; a null slot is an empty place.
    Mesas.assign(size_t(opciones_.NumeroMesas) + 1, nullptr);
}

MapaMesas::~MapaMesas() = default;

// Same as MuestraFallo with ConQue set: the box shows what was being done above the message.
void MapaMesas::Falla(const QString& que, const std::exception& e) {
    const auto* f = dynamic_cast<const fb::Error*>(&e);
    const QString texto = f ? f->message() : QString::fromUtf8(e.what());
    qCWarning(lcPos, "%s: %s", qUtf8Printable(que), qUtf8Printable(texto));
    core::mensaje(core::TipoMensaje::Error, que + QStringLiteral("\n") + texto);
}

int MapaMesas::Numero(const TIBObjetoUbicacion* m) { return m ? m->property(kTag).toInt() : 0; }

// Linear scan from slot 1 that returns the first table with that number, or null (also for n = 0).
TIBObjetoUbicacion* MapaMesas::MesaNumero(int n) const {
    for (size_t i = 1; i < Mesas.size(); ++i)
        if (Mesas[i] && Numero(Mesas[i]) == n) return Mesas[i];
    return nullptr;
}

// Null when nothing is selected (0) or the index lies outside Mesas.
TIBObjetoUbicacion* MapaMesas::Seleccionada() const {
    return MesaSeleccionada > 0 && size_t(MesaSeleccionada) < Mesas.size() ? Mesas[size_t(MesaSeleccionada)]
                                                                          : nullptr;
}

QWidget* MapaMesas::BuscaSala(const QString& caption) const {
    for (int i = 0; i < PMesas->count(); ++i)
        if (PMesas->tabText(i) == caption) return PMesas->widget(i);
    return nullptr;
}

// Every new table starts with the Libre colour and a 2-pixel black outline, and its touch is wired
// before it is returned.
TIBObjetoUbicacion* MapaMesas::NuevaMesa(QWidget* sala) {
    auto* m = new TIBObjetoUbicacion(sala);
    m->PonPen(QPen(Qt::black, 2));
    m->PonBrush(QBrush(ColorEstado(EstadoMesa::Libre)));
    ConectaClick(m);
    return m;
}

void MapaMesas::ConectaClick(TIBObjetoUbicacion* m) {
    // In configuration mode a touch selects the table for editing; otherwise it chooses it.
    m->OnClick = [this](QObject* o) {
        auto* mesa = static_cast<TIBObjetoUbicacion*>(o);
        if (Configurando) SeleccionaMesa(mesa);
        else EligeMesa(mesa);
    };
}

TMesaDispuesta MapaMesas::Disposicion(const TIBObjetoUbicacion* m) const {
    TMesaDispuesta d;
    // A table hidden on the map itself rather than on a room page is not found by indexOf (-1), so
    // it keeps the "Sala" stored for it; saving then writes its room back unchanged.
    const int pagina = PMesas->indexOf(m->parentWidget());
    d.Sala = pagina >= 0 ? PMesas->tabText(pagina) : m->property("Sala").toString();
    d.Nombre = m->objectName();
    d.Numero = Numero(m);
    d.Left = m->x();
    d.Top = m->y();
    d.Height = m->height();
    d.Width = m->width();
    d.Etiqueta = m->Etiqueta();
    d.Caption = m->Caption();
    d.Circulo = m->Shape() == jstCircle;
    return d;
}

void MapaMesas::CargaMesas() {
    const std::vector<TMesaDispuesta> filas = DisposicionMesas::Carga(db_);
    // Rows fill slots from 1 in the order the service returns them.
    size_t p = 1;
    for (const TMesaDispuesta& f : filas) {
        // More stored tables than positions: the map grows rather than lose one.
        if (p >= Mesas.size()) Mesas.resize(p + 1, nullptr);
        QWidget* sala = BuscaSala(f.Sala);
        auto* m = NuevaMesa(sala ? sala : this);
        m->setProperty("Sala", f.Sala);
        // The table is parented to the map itself, which is not a tab page.
        if (!sala) m->hide();  // a room that is not there: never shown, its row kept as it was
        m->setProperty(kTag, f.Numero);
        m->setObjectName(f.Nombre);
        m->setGeometry(f.Left, f.Top, f.Width, f.Height);
        m->PonEtiqueta(f.Etiqueta);
        m->PonCaption(f.Caption);
        m->PonShape(f.Circulo ? jstCircle : jstRectangle);
        Mesas[p++] = m;
    }
}

// With una null every table is collected; otherwise only that one. All rows go to
// DisposicionMesas::Guarda in a single call.
void MapaMesas::GuardaMesas(TIBObjetoUbicacion* una) {
    std::vector<TMesaDispuesta> filas;
    for (size_t i = 1; i < Mesas.size(); ++i)
        if (Mesas[i] && (!una || Mesas[i] == una)) filas.push_back(Disposicion(Mesas[i]));
    DisposicionMesas::Guarda(db_, filas);
}

void MapaMesas::CreaMesa() {
    size_t p = 1;
    while (p <= size_t(opciones_.NumeroMesas) && p < Mesas.size() && Mesas[p]) ++p;
    if (p > size_t(opciones_.NumeroMesas) || p >= Mesas.size()) return;  // every place taken: nothing said
    const int n = DisposicionMesas::SiguienteNumero(db_);
    QWidget* sala = PMesas->currentWidget();
    auto* m = NuevaMesa(sala);
    // The number is the row's: number, name and row stay in step whatever was deleted before.
    m->setProperty(kTag, n);
    m->setObjectName(DisposicionMesas::NombreMesa(n));
    // The label is the last two characters of the service's name for number n.
    m->PonEtiqueta(DisposicionMesas::NombreMesa(n).right(2));
    m->setGeometry(0, 0, 50, 50);
    // Made movable because a table is created only in configuration mode, and it is placed at the
    // top-left corner of the current tab.
    m->Movible = true;
    m->show();
    Mesas[p] = m;
    // Only the new table shows its resize handles, and it becomes the selection.
    for (TIBObjetoUbicacion* o : Mesas)
        if (o) o->OcultaManejadores();
    m->ManejadoresOcultos = false;
    m->ColocaManejadores();
    MesaSeleccionada = int(p);
}

void MapaMesas::EligeMesa(TIBObjetoUbicacion* mesa) {
    try {
        const int n = Numero(mesa);
        // A pending change moves the origin's lines to this table (kDesdeBarra maps to origin 0,
        // the bar), clears the origin's diners caption, resets the pending state and opens the
        // target.
        if (CambioMesaPendiente != 0) {
            const int origen = CambioMesaPendiente == MesasTactil::kDesdeBarra ? 0 : CambioMesaPendiente;
            MesasTactil::CambiaMesa(db_, origen, n, opciones_.Caja);
            if (origen != 0)
                if (TIBObjetoUbicacion* o = MesaNumero(origen)) o->PonCaption(QString());
            CambioMesaPendiente = 0;
            if (AbreMesa) AbreMesa(n, mesa->Etiqueta());
            return;
        }
        // A table still marked movable is not opened.
        if (mesa->Movible) return;
        // The diners are asked when the service says so, offering the stored count; the one-shot
        // flag is cleared even if the window is cancelled.
        if (ComensalesMesa::HayQuePreguntar(opciones_.ComensalesTPV, mesa->Caption(), PideComensalesSiguiente)) {
            const int d = ComensalesMesa::Actuales(db_, n);
            const std::optional<double> c = PideComensales ? PideComensales(d) : std::nullopt;
            PideComensalesSiguiente = false;
            if (!c) return;
            TMesaDispuesta fila = Disposicion(mesa);
            ComensalesMesa::Pon(db_, fila, *c);
            mesa->PonCaption(fila.Caption);
            // On success the count is stored and shown as the table's caption; the touch ends
            // there.
            return;  // the next touch opens it
        }
        // With the bar view armed the table is not opened: the bar tab is shown with its kitchen
        // lines instead.
        if (BarraPagina < 0) {
            if (AbreMesa) AbreMesa(n, mesa->Etiqueta());
        } else {
            PMesas->setTabVisible(PaginaMostrador - 2, true);
            PMesas->setCurrentIndex(PaginaMostrador - 2);
            CargaLineasCocina(n);
            if (VerBarra) VerBarra(n);
        }
    } catch (const std::exception& e) {
        Falla(QStringLiteral("Error al Elegir Mesa ..."), e);
    }
}

void MapaMesas::SeleccionaMesa(TIBObjetoUbicacion* mesa) {
    // Only movable tables, which means configuration mode, can be selected.
    if (!mesa->Movible) return;
    for (size_t i = 1; i < Mesas.size(); ++i)
        if (Mesas[i] == mesa) MesaSeleccionada = int(i);
    for (TIBObjetoUbicacion* o : Mesas)
        if (o) o->OcultaManejadores();
    mesa->ManejadoresOcultos = false;
    mesa->ColocaManejadores();
}

// Reads the states of all tables in one service call, then recolours each one while keeping its
// brush style.
void MapaMesas::PintaEstadoMesas() {
    std::vector<int> numeros;
    for (TIBObjetoUbicacion* m : Mesas)
        if (m) numeros.push_back(Numero(m));
    try {
        const auto estados = MesasTactil::Estados(db_, opciones_.Caja, numeros);
        for (TIBObjetoUbicacion* m : Mesas) {
            if (!m) continue;
            // at() throws if a table's number is missing from the result; the catch below then
            // leaves that table and the rest with their old colours.
            const TEstadoMesa& e = estados.at(Numero(m));
            m->PonBrush(QBrush(ColorEstado(e.Estado), m->Brush().style()));
            // Only open or recovered tables get the diner count as caption; the others keep
            // theirs.
            if (e.Estado == EstadoMesa::Abierta || e.Estado == EstadoMesa::Recuperada) m->PonCaption(e.Comensales);
        }
    } catch (const std::exception& e) {
        // The colours stay as they were; the map still works.
        qCWarning(lcPos, "Estado de las mesas: %s", e.what());
    }
}

// Clears the table's caption and stores only that table's row; an unknown number does nothing.
void MapaMesas::RefrescaMesa(int n) {
    TIBObjetoUbicacion* m = MesaNumero(n);
    if (!m) return;
    m->PonCaption(QString());
    try {
        GuardaMesas(m);
    } catch (const std::exception& e) {
        Falla(QStringLiteral("Error al Guardar Mesa ..."), e);
    }
}

// Shows the "activate configuration" notice when the mode is off, so the callers only need to
// return.
bool MapaMesas::EnConfiguracion() {
    if (!Configurando) Aviso(kActiveConfiguracion);
    return Configurando;
}

// Each click toggles the mode, enables the six edit buttons to match and makes every table movable
// or fixed; leaving the mode hides all handles.
void MapaMesas::SPActivaConfiguracionClick() {
    Configurando = !Configurando;
    for (QToolButton* b : {SPCreaNuevaMesa, SPGuardaMesas, SPBorraMesas, SPCambiarNombreMesa, SPCambiarDibujo,
                           SPEstiloMesa})
        b->setEnabled(Configurando);
    for (TIBObjetoUbicacion* m : Mesas) {
        if (!m) continue;
        m->Movible = Configurando;
        if (!Configurando) m->OcultaManejadores();
    }
}

void MapaMesas::SPCreaNuevaMesaClick() {
    if (!EnConfiguracion()) return;
    try {
        // Positions are saved before the new table is made; if saving throws, no table is created.
        GuardaMesas();
        CreaMesa();
    } catch (const std::exception& e) {
        Falla(QStringLiteral("Error al Guardar Mesas ..."), e);
    }
}

void MapaMesas::SPGuardaMesasClick() {
    if (!EnConfiguracion()) return;
    try {
        GuardaMesas();
    } catch (const std::exception& e) {
        Falla(QStringLiteral("Error al Guardar Mesas ..."), e);
    }
}

void MapaMesas::SPBorraMesasClick() {
    if (!EnConfiguracion()) return;
    TIBObjetoUbicacion* m = Seleccionada();
    if (!m) return Aviso(kSeleccioneMesa);
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Elminar la Mesa ") + m->Etiqueta(),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    // The row is deleted first; the slot is cleared and the object destroyed only when that
    // succeeds, so a failure leaves the table on the map.
    try {
        DisposicionMesas::Borra(db_, Numero(m));
    } catch (const std::exception& e) {
        return Falla(QStringLiteral("Error al Borrar Mesa ..."), e);
    }
    Mesas[size_t(MesaSeleccionada)] = nullptr;
    MesaSeleccionada = 0;
    m->OcultaManejadores();
    delete m;
}

void MapaMesas::SPCambiarNombreMesaClick() {
    if (!EnConfiguracion()) return;
    TIBObjetoUbicacion* m = Seleccionada();
    if (!m) return Aviso(kSeleccioneMesa);
    const std::optional<QString> nombre = PideNombre ? PideNombre(m->Etiqueta()) : std::nullopt;
    if (!nombre) return;
    // Only the screen label changes here; it reaches the database with the next save, since
    // Disposicion copies Etiqueta.
    m->PonEtiqueta(*nombre);
    m->update();
}

void MapaMesas::SPCambiarDibujoClick() {
    if (!EnConfiguracion()) return;
    TIBObjetoUbicacion* m = Seleccionada();
    if (!m) return Aviso(kSeleccioneMesa);
    // The answer only triggers a repaint; nothing about the picture is stored.
    if (PideDibujo && PideDibujo()) m->update();
}

// No EnConfiguracion check: the button is enabled only in configuration mode.
void MapaMesas::SPEstiloMesaClick() {
    TIBObjetoUbicacion* m = Seleccionada();
    if (!m) return Aviso(kSeleccioneMesa);
    m->PonShape(m->Shape() == jstCircle ? jstRectangle : jstCircle);
}

// Arms a single question; the next EligeMesa that asks clears it.
void MapaMesas::SBComensalesClick() { PideComensalesSiguiente = true; }

void MapaMesas::BorrarComensalesdeTodaslasMesas() {
    // Captions are cleared only after the store has cleared the diners, so a failure leaves the
    // screen matching the database.
    try {
        ComensalesMesa::BorraTodos(db_);
    } catch (const std::exception& e) {
        return Falla(QStringLiteral("Error al Borrar Comensales ..."), e);
    }
    for (TIBObjetoUbicacion* m : Mesas)
        if (m) m->PonCaption(QString());
}

void MapaMesas::SPCambiarTarifaClick(int Hora, int HoraNocturna) {
    const TCambioTarifa c = MesasTactil::CambiaTarifa(TarifaActiva, Hora, HoraNocturna);
    TarifaActiva = c.Tarifa;
    if (c.AvisoNocturna) Aviso(QLatin1String(MesasTactil::kAvisoNocturna));
    // The button shows the tariff number only when it changed.
    if (c.Cambiada) SPCambiarTarifa->setText(QString::number(TarifaActiva));
}

// Arms the bar view by remembering the current room tab, which BPosponeMensajeClick returns to.
void MapaMesas::SBBarraClick() { BarraPagina = PMesas->currentIndex(); }

void MapaMesas::CargaLineasCocina(int Mesa) {
    MesaBarra = Mesa;
    const std::vector<TLineaCocina> lineas = MesasTactil::LineasCocina(db_, Mesa);
    // Setting the count to 0 first drops the old items before the new rows are filled.
    BLineasBarra->setRowCount(0);
    BLineasBarra->setRowCount(int(lineas.size()));
    for (int i = 0; i < int(lineas.size()); ++i) {
        const TLineaCocina& l = lineas[size_t(i)];
        BLineasBarra->setItem(i, 0, new QTableWidgetItem(l.Articulo));
        BLineasBarra->setItem(i, 1, new QTableWidgetItem(l.Denominacion));
        // Two decimals with a comma separator: 1.5 shows as "1,50".
        auto* u = new QTableWidgetItem(QString::number(l.Unidades, 'f', 2).replace('.', ','));
        u->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BLineasBarra->setItem(i, 2, u);
    }
}

void MapaMesas::BDevuelveMensajePDAClick() {
    // The bar view is left first; MesaBarra still names the table, so the reply goes to that
    // table's label.
    BPosponeMensajeClick();
    try {
        const TIBObjetoUbicacion* m = MesaNumero(MesaBarra);
        if (m && DevuelveMensaje) DevuelveMensaje(m->Etiqueta());
    } catch (const std::exception& e) {
        Falla(QStringLiteral("Error al Devolver Mensaje ..."), e);
    }
}

void MapaMesas::BPosponeMensajeClick() {
    // Back to the room page the bar view was armed on; the bar view is off.
    if (BarraPagina >= 0) PMesas->setCurrentIndex(BarraPagina);
    BarraPagina = -1;
}
