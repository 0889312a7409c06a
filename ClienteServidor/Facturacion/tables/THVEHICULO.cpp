/*
 * Builds the vehicle card on the shared vehicles dataset and registers it by name. The constructor
 * adds a trailer plate beside the plate field and builds the vehicle, bodywork and boat pages,
 * each with a page-advance button. It then builds the "Fin" page and menu, and FormCreate fills
 * the selectors from options and rules. Field handlers check the plate, the customer and the
 * article, and their searches go through the replaceable BuscaGeneral. The eight boat safety
 * selectors are not bound to the row: Valida copies them into the ReglasVehiculo object before its
 * check, and ModoAmarres copies them back from it. Code, steps and post-save work are delegated to
 * that rules object.
 */
#include "ClienteServidor/Facturacion/tables/THVEHICULO.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/masters/CamposFicha.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasVehiculo.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// These texts are the items of the boat safety selectors, added "No" first, so index 0 means "No".
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

// A framed area of a page: its grid takes labels in columns 0 and 2, fields in 1 and 3.
QGridLayout* Marco(QWidget* pagina, const QString& titulo) {
    // The frame goes into the page's own grid at row 0, spanning two columns. The page layout is
    // expected to be a QGridLayout, because the cast result is used without a check.
    auto* marco = new QGroupBox(titulo, pagina);
    auto* g = new QGridLayout(marco);
    // Stretching columns 1 and 3 gives any spare width to the field columns, not to the labels.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    auto* rejilla = qobject_cast<QGridLayout*>(pagina->layout());
    rejilla->addWidget(marco, 0, 0, 1, 2);
    return g;
}

// A field beside its label in the frame's grid.
TIBGet* CampoMarco(QGridLayout* g, FuenteDatos* fuente, int fila, int columna, const char* nombre, const QString& campo,
                   const QString& titulo, int ancho = 0) {
    camposficha::Etiqueta(g, fila, titulo, columna);
    TIBGet* e = camposficha::Campo(g->parentWidget(), fuente, nombre, campo, ancho);
    // A field with a fixed width sits left-aligned; with ancho 0, it fills its cell.
    g->addWidget(e, fila, columna + 1, ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
    e->Loaded();
    return e;
}

}  // namespace

THVEHICULO::THVEHICULO(QWidget* parent) : FichaFamilia(DMTablas().FVehiculo, QStringLiteral("HVEHICULO"), parent) {
    setWindowTitle(QStringLiteral("mantenimiento Vehiculos"));
    // The rules object works on FVehiculo, the same dataset the card was built on, so both see the
    // same current row.
    reglas_ = std::make_unique<ReglasVehiculo>(DMFactu(), DMProcesos(), DMTablas().FVehiculo);
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };

    EMatricula = CampoPanel("EMatricula", QStringLiteral("Matricula"), QStringLiteral("Matrícula"), 160);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    // The trailer plate in a panel of its own, which the boats page hides.
    auto* panel = qobject_cast<QGridLayout*>(EMatricula->parentWidget()->layout());
    // getItemPosition finds the row of EMatricula in the header grid, and the trailer panel goes
    // in column 2 of that row, with that column taking the spare width.
    PPanelMatricula = new QFrame(EMatricula->parentWidget());
    PPanelMatricula->setObjectName(QStringLiteral("PPanelMatricula"));
    auto* h = new QHBoxLayout(PPanelMatricula);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Mat.Remolque"), PPanelMatricula));
    EMatriculaRemolque =
        camposficha::Campo(PPanelMatricula, SDatos, "EMatriculaRemolque", QStringLiteral("MatriculaRemolque"), 160);
    EMatriculaRemolque->Loaded();
    h->addWidget(EMatriculaRemolque);
    h->addStretch(1);
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    panel->getItemPosition(panel->indexOf(EMatricula), &fila, &columna, &filas, &columnas);
    panel->addWidget(PPanelMatricula, fila, 2);
    panel->setColumnStretch(2, 1);

    // The pages are created in this order, before CreaFin, so the page-advance buttons and the
    // menu can refer to TFin and BGrabar.
    CreaVehiculo();
    CreaCarrocerias();
    CreaBarco();
    CreaFin(QStringLiteral("Grabar"));
    // BGrabar is made not to be the default button after CreaFin, so Enter in a field does not
    // press it.
    BGrabar->setDefault(false);
    // The boat page has no menu entry; "Carrocerias" opens with no chosen focus, and "Fin" has no
    // page or control given.
    CreaMenu(QStringLiteral("&Menu Vehiculo"), {{QStringLiteral("Datos Vehiculo"), TVehiculo, ECliente},
                                                {QStringLiteral("Carrocerias"), TCarrocerias, nullptr},
                                                {QStringLiteral("Fin"), nullptr, nullptr}});
    FinConEnd = true;
    Termina();
    // FormCreate runs after Termina, once every page and control exists.
    FormCreate();
    resize(820, 470);
}

THVEHICULO::~THVEHICULO() = default;

TIBBoton* THVEHICULO::AvPag(QWidget* pagina, const std::function<void()>& avanza) {
    auto* b = new TIBBoton(pagina);
    // The button name adds the page name, for example "BAvPagTVehiculo", so each page's button can
    // be found by name.
    b->setObjectName(QStringLiteral("BAvPag") + pagina->objectName());
    b->setText(QStringLiteral("Av.Pag."));
    b->setMinimumWidth(110);
    Rejilla(pagina)->addWidget(b, 1, 1, Qt::AlignRight);
    // The button sits at row 1 of the page grid under the frame, and stretching row 2 keeps both
    // at the top.
    Rejilla(pagina)->setRowStretch(2, 1);
    connect(b, &QPushButton::clicked, this, avanza);
    return b;
}

void THVEHICULO::CreaVehiculo() {
    TVehiculo = Pagina("TVehiculo", QStringLiteral("Vehiculo"));
    QGridLayout* g = Marco(TVehiculo, QStringLiteral(" Datos Vehiculo "));
    camposficha::Etiqueta(g, 0, QStringLiteral("Cliente"));
    auto* cliente = new QHBoxLayout;
    // The customer field shares its cell with a "CTRL + B" button that takes no focus, so tabbing
    // skips from the field past it.
    ECliente = camposficha::Campo(g->parentWidget(), SDatos, "ECliente", QStringLiteral("Cliente"), 90);
    ECliente->Loaded();
    auto* bCliente = new TIBBoton(g->parentWidget());
    bCliente->setObjectName(QStringLiteral("BCliente"));
    bCliente->setText(QStringLiteral("CTRL + B"));
    bCliente->setFocusPolicy(Qt::NoFocus);
    cliente->addWidget(ECliente);
    cliente->addWidget(bCliente);
    cliente->addStretch(1);
    g->addLayout(cliente, 0, 1);
    ENombreCliente =
        CampoMarco(g, SDatos, 0, 2, "ENombreCliente", QStringLiteral("NombreCliente"), QStringLiteral("NombreCliente"));
    // The customer name is shown only; it is neither editable nor reachable by focus.
    ENombreCliente->setReadOnly(true);
    ENombreCliente->setFocusPolicy(Qt::NoFocus);
    CampoMarco(g, SDatos, 1, 0, "EBastidor", QStringLiteral("Bastidor"), QStringLiteral("Bastidor"));
    CampoMarco(g, SDatos, 1, 2, "EConductor", QStringLiteral("Conductor"), QStringLiteral("Conductor"));
    CampoMarco(g, SDatos, 2, 0, "EFechaCompra", QStringLiteral("FechaCompra"), QStringLiteral("FechaCompra"), 100);
    CampoMarco(g, SDatos, 2, 2, "ESeguro", QStringLiteral("Seguro"), QStringLiteral("CiaSeguro"));
    CampoMarco(g, SDatos, 3, 0, "EFechaUltimaRevision", QStringLiteral("FechaUltimaRevision"),
               QStringLiteral("FechaUltimaRevision"), 100);
    CampoMarco(g, SDatos, 3, 2, "EPoliza", QStringLiteral("Poliza"), QStringLiteral("Poliza"));
    CampoMarco(g, SDatos, 4, 0, "EFechaProximaRevision", QStringLiteral("FechaProximaRevision"),
               QStringLiteral("FechaProximaRevisión"), 100);
    CampoMarco(g, SDatos, 4, 2, "EVtoSeguro", QStringLiteral("VtoSeguro"), QStringLiteral("VencimientoSeguro"), 100);
    CampoMarco(g, SDatos, 5, 0, "ETara", QStringLiteral("Tara"), QStringLiteral("Tara / P.M.A."), 120);
    CampoMarco(g, SDatos, 5, 2, "EPesoMaximoA", QStringLiteral("PesoMaximoA"), QStringLiteral("PesoMaximoA"), 120);
    CampoMarco(g, SDatos, 6, 0, "EVtoTarjeta", QStringLiteral("VtoTarjeta"), QStringLiteral("VtoTarjeta"), 100);
    CTipoVehiculo =
        camposficha::Selector(g->parentWidget(), SDatos, "CTipoVehiculo", QStringLiteral("TipoVehiculo"), {}, 160);
    g->addWidget(CTipoVehiculo, 6, 3, Qt::AlignLeft);
    camposficha::Etiqueta(g, 7, QStringLiteral("Recorrido"));
    CRecorrido = camposficha::Selector(g->parentWidget(), SDatos, "CRecorrido", QStringLiteral("Recorrido"), {}, 160);
    g->addWidget(CRecorrido, 7, 1, Qt::AlignLeft);
    EArticulo =
        CampoMarco(g, SDatos, 7, 2, "EArticulo", QStringLiteral("Articulo"), QStringLiteral("Articulo Ventas"), 160);
    // The "Articulo Ventas" label is taken from cell (7, 2), where CampoMarco placed it, so
    // FormCreate can hide it with the field; if that cell holds no QLabel, the pointer stays null.
    LArticulo = qobject_cast<QLabel*>(g->itemAtPosition(7, 2)->widget());
    // Page advance runs from vehicle to bodywork, and from bodywork to "Fin" with the focus on
    // BGrabar.
    AvPag(TVehiculo, [this] { MuestraPagina(TCarrocerias, nullptr); });

    // Ctrl+B and the button run the same customer search on this page's field.
    ECliente->AlBuscar = [this](QObject*) { BuscaCliente(ECliente); };
    connect(bCliente, &QPushButton::clicked, this, [this] { BuscaCliente(ECliente); });
    ECliente->OnExit = [this](QObject*) { ClienteSalida(ECliente); };
    EArticulo->AlBuscar = [this](QObject*) { BuscaArticulo(); };
    // While articuloMalo_ holds, leaving the article field puts the focus back on it.
    EArticulo->OnExit = [this](QObject*) {
        if (articuloMalo_) EArticulo->setFocus(Qt::OtherFocusReason);
    };
}

void THVEHICULO::CreaCarrocerias() {
    TCarrocerias = Pagina("TCarrocerias", QStringLiteral("Carrocerias"));
    QGridLayout* g = Marco(TCarrocerias, QStringLiteral(" Datos Vehiculo "));
    CampoMarco(g, SDatos, 0, 0, "EBastidorCarroceria", QStringLiteral("Bastidor"), QStringLiteral("Bastidor"));
    CampoMarco(g, SDatos, 0, 2, "EExpediente", QStringLiteral("Expediente"), QStringLiteral("Expediente"));
    CampoMarco(g, SDatos, 1, 0, "EFechaCompraCarroceria", QStringLiteral("FechaCompra"), QStringLiteral("Fecha Compra"),
               100);
    CampoMarco(g, SDatos, 1, 2, "EFechaMatricula", QStringLiteral("FechaMatricula"), QStringLiteral("Fecha Matrícula"),
               100);
    CampoMarco(g, SDatos, 2, 0, "EFechaUltimaRevisionCarroceria", QStringLiteral("FechaUltimaRevision"),
               QStringLiteral("Fecha Últ. Rev."), 100);
    CampoMarco(g, SDatos, 2, 2, "EFichaTecnica", QStringLiteral("FichaTecnica"), QStringLiteral("Ficha Técnica"));
    CampoMarco(g, SDatos, 3, 0, "EFechaProximaRevisionCarroceria", QStringLiteral("FechaProximaRevision"),
               QStringLiteral("Fecha Próx. Rev."), 100);
    CampoMarco(g, SDatos, 3, 2, "ELongitud", QStringLiteral("Longitud"), QStringLiteral("Longitud"), 100);
    CampoMarco(g, SDatos, 4, 0, "ETaraCarroceria", QStringLiteral("Tara"), QStringLiteral("Tara"), 120);
    camposficha::Etiqueta(g, 4, QStringLiteral("Neumaticos"), 2);
    auto* neumaticos = new QHBoxLayout;
    // The two tyre fields share one cell: the first is 100 pixels wide and the second takes the
    // rest.
    TIBGet* n = camposficha::Campo(g->parentWidget(), SDatos, "ENeumaticos", QStringLiteral("Neumaticos"), 100);
    TIBGet* nb = camposficha::Campo(g->parentWidget(), SDatos, "ENeumaticosB", QStringLiteral("NeumaticosB"));
    n->Loaded();
    nb->Loaded();
    neumaticos->addWidget(n);
    neumaticos->addWidget(nb, 1);
    g->addLayout(neumaticos, 4, 3);
    CampoMarco(g, SDatos, 5, 0, "EProveedor", QStringLiteral("Proveedor"), QStringLiteral("Proveedor"));
    CampoMarco(g, SDatos, 5, 2, "EImporteCompra", QStringLiteral("ImporteCompra"), QStringLiteral("Importe Compra"),
               120);
    CampoMarco(g, SDatos, 6, 0, "EFechaVenta", QStringLiteral("FechaVenta"), QStringLiteral("Fecha Venta"), 100);
    CampoMarco(g, SDatos, 6, 2, "EImporteVenta", QStringLiteral("ImporteVenta"), QStringLiteral("Importe Venta"), 120);
    CampoMarco(g, SDatos, 7, 0, "EOtroCliente", QStringLiteral("OtroCliente"), QStringLiteral("Otro Cliente"));
    AvPag(TCarrocerias, [this] { MuestraPagina(TFin, BGrabar); });
}

void THVEHICULO::CreaBarco() {
    TabBarco = Pagina("TabBarco", QStringLiteral("Barco"));
    QGridLayout* g = Marco(TabBarco, QStringLiteral(" Datos Barco "));
    // Column 1 holds only the narrow safety selectors here, so its stretch is removed and the date
    // column 3 gets the spare width.
    g->setColumnStretch(1, 0);
    g->setColumnStretch(3, 1);
    camposficha::Etiqueta(g, 0, QStringLiteral("Cliente"));
    auto* cliente = new QHBoxLayout;
    EClienteBarco = camposficha::Campo(g->parentWidget(), SDatos, "EClienteBarco", QStringLiteral("Cliente"), 90);
    EClienteBarco->Loaded();
    auto* bCliente = new TIBBoton(g->parentWidget());
    bCliente->setObjectName(QStringLiteral("BClienteBarco"));
    bCliente->setText(QStringLiteral("CTRL + B"));
    bCliente->setFocusPolicy(Qt::NoFocus);
    cliente->addWidget(EClienteBarco);
    cliente->addWidget(bCliente);
    cliente->addStretch(1);
    // The customer row spans columns 1 to 3, over both the selectors and the dates.
    g->addLayout(cliente, 0, 1, 1, 3);
    static const char* const kEtiquetas[] = {"Averia", "Casco", "ITB",        "Motor",
                                             "Amarre", "Balsa", "Pirotecnia", "Radiobaliza"};
    static const char* const kFechas[] = {"AveriasFecha", "CascoFecha", "ItbFecha",        "FechaMotor",
                                          "AmarreFecha",  "BalsaFecha", "PirotecniaFecha", "RadioBalizaFecha"};
    // Row i + 1 holds one safety item. For i = 0 this is the label "Averia", the selector named
    // "C" plus ReglasVehiculo::CamposSeguridad[0], and the date widget "EAveriasFecha" on column
    // "AveriasFecha". CamposSeguridad must have at least eight entries.
    for (int i = 0; i < 8; ++i) {
        camposficha::Etiqueta(g, i + 1, QLatin1String(kEtiquetas[i]));
        auto* c = new QComboBox(g->parentWidget());
        c->setObjectName(QStringLiteral("C") + ReglasVehiculo::CamposSeguridad[size_t(i)]);
        c->addItems({kNo, kSi});
        c->setFixedWidth(70);
        g->addWidget(c, i + 1, 1);
        CSeguridad[size_t(i)] = c;
        const QString fecha = QLatin1String(kFechas[i]);
        // qPrintable's buffer lives only for this call, and the object name is set again on the
        // next line from a QString.
        TIBGet* e = camposficha::Campo(g->parentWidget(), SDatos, qPrintable(QStringLiteral("E") + fecha), fecha, 100);
        e->setObjectName(QStringLiteral("E") + fecha);
        e->Loaded();
        g->addWidget(e, i + 1, 2, Qt::AlignLeft);
    }
    AvPag(TabBarco, [this] { MuestraPagina(TFin, BGrabar); });

    EClienteBarco->AlBuscar = [this](QObject*) { BuscaCliente(EClienteBarco); };
    connect(bCliente, &QPushButton::clicked, this, [this] { BuscaCliente(EClienteBarco); });
    EClienteBarco->OnExit = [this](QObject*) { ClienteSalida(EClienteBarco); };
}

void THVEHICULO::FormCreate() {
    // The card always opens on the vehicle page.
    MuestraPagina(TVehiculo, nullptr);
    CTipoVehiculo->addItems(reglas_->LeeTiposVehiculo());
    // An empty first item lets the route stay unset.
    CRecorrido->addItems({QString(), QStringLiteral("Planta"), QStringLiteral("Reparto")});
    // When OpVentas().EstudiosCV is "Si", the customer fields are disabled and the article field
    // and its label are shown; otherwise the reverse is true.
    const bool estudios = OpVentas().EstudiosCV == kSi;
    ECliente->setEnabled(!estudios);
    ENombreCliente->setEnabled(!estudios);
    EArticulo->setVisible(estudios);
    if (LArticulo) LArticulo->setVisible(estudios);
    // Every safety selector starts on "No", index 0, until ModoAmarres loads the stored values.
    for (QComboBox* c : CSeguridad) c->setCurrentIndex(0);
}

void THVEHICULO::ModoAmarres() {
    setWindowTitle(QStringLiteral("Amarres"));
    reglas_->ModoAmarres = true;
    // The flags are loaded into reglas_->Seguridad and then shown; a text that matches neither
    // "No" nor "Si" leaves its selector unchanged.
    reglas_->CargaSeguridad();
    for (size_t i = 0; i < CSeguridad.size(); ++i) CSeguridad[i]->setCurrentText(reglas_->Seguridad[i]);
}

// ---------------------------------------------------------------------------------------------
// Fields

void THVEHICULO::EMatriculaExit() {
    // The check only runs while the row is being inserted or edited, and an empty plate is left
    // for Valida to refuse.
    if (!Editando()) return;
    const QString matricula = EMatricula->text().trimmed();
    if (matricula.isEmpty()) return;
    // Another vehicle with this plate; the row being changed has it already.
    const fb::Field* propia = Conjunto().findField(QStringLiteral("Matricula"));
    // When editing, a plate equal to the row's stored value, after trimming, is its own and is not
    // looked up; when inserting, the plate is always looked up.
    if (!Insertando() && propia && propia->oldValue().asString().trimmed() == matricula) return;
    try {
        // A free plate returns here, and the focus moves on.
        if (!DMTablas().ExisteMatricula(matricula)) return;
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Matrícula ya Existe ..."));
    } catch (const std::exception& e) {
        // A plate nobody could check is held on the field, as a taken one is.
        qCWarning(lcTablas) << "Matrícula" << matricula << "sin comprobar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Reached on a taken plate and on a failed check, so the user must change the plate or retry
    // before leaving.
    EMatricula->setFocus(Qt::OtherFocusReason);
}

// EClienteExit runs through shell::EjecutaComando; when that reports false and the card is still
// editing, the customer's page and field get the focus again.
void THVEHICULO::ClienteSalida(TIBGet* campo) {
    // A failed read is told here and keeps the customer, as a refused one does.
    if (!shell::EjecutaComando(lcTablas, "Comprobando el cliente del vehículo",
                               [this, campo] { EClienteExit(campo); }) &&
        Editando())
        MuestraPagina(TVehiculo, campo);
}

bool THVEHICULO::EClienteExit(TIBGet* campo) {
    if (!Editando()) return true;
    // PonCliente accepts or refuses the typed customer; when refused, the vehicle page opens with
    // the focus on ECliente.
    if (reglas_->PonCliente(campo->text())) return true;
    MuestraPagina(TVehiculo, ECliente);
    return false;
}

void THVEHICULO::BuscaCliente(TIBGet* campo) {
    try {
        // BuscaTipo runs BuscaGeneral with search kind 0; no result means a cancel, and nothing
        // changes.
        const auto r = BuscaTipo(BuscaGeneral, 0);
        if (!r) return;
        const qint32 cliente = r->ClienteBusqueda;
        // The row is written only while editing; the fields are updated in every case.
        if (Editando()) Conjunto().fieldByName(QStringLiteral("Cliente")).setInteger(cliente);
        ECliente->setText(QString::number(cliente));
        // Both customer fields get the code, so the vehicle and boat pages show the same customer
        // whichever one ran the search.
        EClienteBarco->setText(QString::number(cliente));
        // The rules get the chosen customer just as if it had been typed; the result is not
        // checked here.
        reglas_->PonCliente(QString::number(cliente));
        MueveFoco(campo, true);
    } catch (const std::exception& e) {
        // The search is the user's command: its failure is told here, once.
        qCWarning(lcTablas) << "Búsqueda de clientes del vehículo:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THVEHICULO::BuscaArticulo() {
    try {
        PeticionBusqueda p;
        p.TipoBusqueda = 2;
        // The search starts from the first 20 characters of the typed article code.
        p.CodigoBusqueda = EArticulo->text().left(20);
        // With no search function set, this is handled as a cancelled search.
        const auto r = BuscaGeneral ? BuscaGeneral(p) : std::nullopt;
        if (!r) return;
        const QString codigo = r->CodigoBusqueda;
        if (Editando()) Conjunto().fieldByName(QStringLiteral("Articulo")).setString(codigo);
        EArticulo->setText(codigo);
        EArticulo->selectAll();
        // A chosen article clears the flag that keeps the focus on the field.
        articuloMalo_ = false;
    } catch (const std::exception& e) {
        // The search is the user's command: its failure is told here, once.
        qCWarning(lcTablas) << "Búsqueda de artículos del vehículo:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

bool THVEHICULO::EArticuloValida() {
    const QString codigo = EArticulo->text().trimmed();
    bool existe = false;
    // A failed read is told as what it is, never as an article that does not exist; either keeps
    // the field.
    if (!shell::EjecutaComando(lcTablas, "Comprobando el artículo del vehículo",
                               [&existe, &codigo] { existe = DMFactu().ExisteArticulo(codigo); }))
        return false;
    if (!existe) core::mensaje(core::TipoMensaje::Error, QStringLiteral("Articulo NO Valido ..."));
    return existe;
}

bool THVEHICULO::eventFilter(QObject* objeto, QEvent* e) {
    // Enter on an article that does not exist keeps the field until it is entered again.
    if (objeto == EArticulo && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The flag is worked out again on each Enter; an invalid article swallows the key, so
            // neither the base filter nor the field sees it.
            articuloMalo_ = !EArticuloValida();
            if (articuloMalo_) return true;
        }
    }
    return FichaFamilia::eventFilter(objeto, e);
}

// ---------------------------------------------------------------------------------------------
// Save

bool THVEHICULO::Valida() {
    // The safety selectors are not bound to the row, so their texts are copied into the rules
    // before each check.
    for (size_t i = 0; i < CSeguridad.size(); ++i) reglas_->Seguridad[i] = CSeguridad[i]->currentText();
    if (!reglas_->Valida()) {
        // Among refusals, only the empty plate moves the focus here, to the plate on the vehicle
        // page.
        if (Editando() && EMatricula->text().trimmed().isEmpty()) MuestraPagina(TVehiculo, EMatricula);
        return false;
    }
    return true;
}

QString THVEHICULO::CodigoGrabacion() { return reglas_->Codigo(); }

PasosGrabacion THVEHICULO::Pasos() { return reglas_->Pasos(); }

// The rules receive the code the row was saved under.
void THVEHICULO::Grabado(const QString& codigo) { reglas_->Grabado(codigo); }

void RegistraTHVEHICULO() {
    // The factory is registered under the class name for building by name.
    RegistroFormularios::instancia().Registra(QStringLiteral("THVEHICULO"),
                                              [](QWidget* padre) -> QWidget* { return new THVEHICULO(padre); });
}
