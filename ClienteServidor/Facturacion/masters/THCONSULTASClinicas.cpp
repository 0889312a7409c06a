// The laboratory clinic pages of the masters hub: the inner page control of the clinics page, its
// grids, fields and chart, and the events that wire them to the hub's handlers.
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClinicasVentas.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClinica.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// One grid column: the field name, the header text and the width handed to Columns.Add.
struct Columna {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};

// Columns are added in the order given. ModoConsulta and Loaded run last, after the columns and
// data source are in place. Every grid made here is read-only, with row and multiple selection.
TIBGridGet* Rejilla(QWidget* pagina, const char* nombre, FuenteDatos* fuente, std::initializer_list<Columna> columnas) {
    auto* g = new TIBGridGet(pagina);
    g->setObjectName(QLatin1String(nombre));
    for (const Columna& c : columnas) g->Columns.Add(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    g->SetDataSource(fuente);
    g->ReadOnly = true;
    g->RojoNegativo = false;
    g->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                  dgRowSelect | dgMultiSelect);
    g->ModoConsulta();
    g->Loaded();
    return g;
}

// A right-aligned caption for the field that follows it.
QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A bound field that only shows its value: no title, no editing and no focus.
TIBGet* CampoPendiente(QWidget* padre, FuenteDatos* fuente, const char* campo, const char* nombre) {
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PintaTitulo = false;
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->PonDataSource(fuente);
    e->PonDataField(QLatin1String(campo));
    return e;
}

// A two-decimal amount box, read-only and unfocusable. It starts showing TextoImporte(0) until a
// balance or chart fills it.
TIBEditGet* Importe(QWidget* padre, const char* nombre) {
    auto* e = new TIBEditGet(padre, tpDecimal2);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setText(clinicas::TextoImporte(0));
    return e;
}

// A grid page with the clinic of the current row below it.
QWidget* PaginaPendientes(PaginasClinica& p, const char* nombre, TIBGridGet* (*crea)(QWidget*, FuenteDatos*),
                          TIBGridGet*& rejilla, int panel) {
    // Every pending grid reads the same source, SAlbaranesPendientes. A panel of 0 or more picks
    // the slot in EClinica and ENombreClinica for the footer; a negative panel means no footer.
    // Here the notes use slot 0, the invoices slot 1 and the orders none.
    auto* pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nombre));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    rejilla = crea(pagina, p.SAlbaranesPendientes);
    v->addWidget(rejilla, 1);
    if (panel >= 0) {
        auto* pie = new QHBoxLayout;
        // The index is cast to size_t only after the check above has ruled out negative panels.
        p.EClinica[static_cast<size_t>(panel)] = CampoPendiente(pagina, p.SAlbaranesPendientes, "CLINICA", "EClinica");
        p.ENombreClinica[static_cast<size_t>(panel)] =
            CampoPendiente(pagina, p.SAlbaranesPendientes, "NOMBRECLINICA", "ENombreClinica");
        pie->addWidget(Rotulo(QStringLiteral("Clinica"), pagina));
        pie->addWidget(p.EClinica[static_cast<size_t>(panel)]);
        pie->addWidget(Rotulo(QStringLiteral("Nombreclinica"), pagina));
        pie->addWidget(p.ENombreClinica[static_cast<size_t>(panel)], 1);
        v->addLayout(pie);
    }
    return pagina;
}

TIBGridGet* RejillaAlbaranes(QWidget* pagina, FuenteDatos* f) {
    return Rejilla(pagina, "BAlbaranPendiente", f,
                   {{"NOMBREDOCTOR", "Doctor", 200},
                    {"ALBARAN", "Albarán", 70},
                    {"FASE", "Fase", 90},
                    {"DOCUMENTOCERRADO", "D", 24},
                    {"NOMBREPACIENTE", "Paciente", 220},
                    {"FECHAALB", "Fecha", 80},
                    {"IMPORTE", "Importe", 90},
                    {"SELECCION", "S", 24}});
}

TIBGridGet* RejillaFacturas(QWidget* pagina, FuenteDatos* f) {
    return Rejilla(pagina, "BFactura", f,
                   {{"FACTURA", "Factura", 70},
                    {"FECHAFRA", "Fecha Fra.", 80},
                    {"ALBARAN", "Albaran", 70},
                    {"FECHAALB", "Fecha Alb.", 80},
                    {"PACIENTE", "Paciente", 90},
                    {"NOMBREPACIENTE", "Denominación", 250}});
}

TIBGridGet* RejillaOrdenes(QWidget* pagina, FuenteDatos* f) {
    return Rejilla(pagina, "BOrden", f,
                   {{"NOMBREDOCTOR", "Doctor", 200},
                    {"ORDEN", "Orden", 70},
                    {"FASE", "Fase", 90},
                    {"NOMBREPACIENTE", "Paciente", 220},
                    {"FECHAORD", "Fecha", 80},
                    {"IMPORTE", "Importe", 90},
                    {"SELECCION", "S", 24}});
}

// The row of the view being painted, which need not be the current one.
fb::Value ValorEnFila(const fb::DataSet& ds, const QStyleOptionViewItem& estado, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    // The painted index gives the row when it is valid; otherwise recNo, which counts from 1, is
    // used, so recNo 3 becomes row 2. A missing field or a row outside the buffer yields an empty
    // Value.
    const int fila = estado.index.isValid() ? estado.index.row() : ds.recNo() - 1;
    if (!f || fila < 0 || fila >= ds.recordCount()) return {};
    return ds.bufferedValue(fila, *f);
}

// The cell filled blank and, when asked, a check box or a radio button in its middle.
void PintaMarca(QWidget* g, QPainter* p, const QRect& r, const QStyleOptionViewItem& estado,
                QStyle::PrimitiveElement figura, bool dibuja, bool marcada) {
    // Selected cells are filled with the highlight colour so the selection stays visible under the
    // mark.
    p->fillRect(r, (estado.state & QStyle::State_Selected) ? estado.palette.highlight() : estado.palette.base());
    if (!dibuja) return;
    QStyleOptionButton marca;
    // The mark is at most 14 high and 2 less than the row: a row of 20 gives 14, a row of 10 gives
    // 8. In a 24-wide cell a side of 14 starts 5 in from the left.
    const int lado = std::min(r.height() - 2, 14);
    marca.rect = QRect(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
    marca.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    g->style()->drawPrimitive(figura, &marca, p, g);
}

// The "S" cell by whose mark it holds, and in the notes the "D" cell as a check box.
void PintaPendientes(TIBGridGet* g, bool cerrados) {
    // Anything the code cannot judge falls back to the grid's own PintaCelda: no column, or no
    // active or non-empty dataset.
    g->OnDrawColumnCell = [g, cerrados](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                                        const QStyleOptionViewItem& estado) {
        const fb::DataSet* ds = g->DataSet();
        if (!c || !ds || !ds->active() || ds->isEmpty()) {
            g->PintaCelda(s, p, r, col, c, estado);
            return;
        }
        if (c->FieldName.compare(QLatin1String("SELECCION"), Qt::CaseInsensitive) == 0) {
            using clinicas::DibujoSeleccion;
            // ComoSeleccion weighs the row's SELECCION value against the current user's code and
            // picks one of four drawings. Blanco paints the cell empty with no mark.
            switch (clinicas::ComoSeleccion(ValorEnFila(*ds, estado, "SELECCION").asInteger(), TAp().CodigoUsuario)) {
                case DibujoSeleccion::Ordinario: g->PintaCelda(s, p, r, col, c, estado); break;
                case DibujoSeleccion::Casilla:
                    PintaMarca(g, p, r, estado, QStyle::PE_IndicatorCheckBox, true, true);
                    break;
                case DibujoSeleccion::Radio:
                    PintaMarca(g, p, r, estado, QStyle::PE_IndicatorRadioButton, true, true);
                    break;
                case DibujoSeleccion::Blanco:
                    PintaMarca(g, p, r, estado, QStyle::PE_IndicatorCheckBox, false, false);
                    break;
            }
            return;
        }
        // cerrados is true only for the notes grid, so the orders grid never draws this box.
        if (cerrados && c->FieldName.compare(QLatin1String("DOCUMENTOCERRADO"), Qt::CaseInsensitive) == 0) {
            // The box shows checked only when the trimmed value is exactly "Si".
            const bool cerrado =
                ValorEnFila(*ds, estado, "DOCUMENTOCERRADO").asString().trimmed() == QLatin1String("Si");
            PintaMarca(g, p, r, estado, QStyle::PE_IndicatorCheckBox, true, cerrado);
            return;
        }
        g->PintaCelda(s, p, r, col, c, estado);
    };
}

// Reloads the page that comes into view when the hub is activated.
class ActivacionHub : public QObject {
public:
    ActivacionHub(QObject* padre, std::function<void()> activada) : QObject(padre), activada_(std::move(activada)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) activada_();
        // The base filter's result is returned, so the activation event still reaches the hub.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> activada_;
};

}  // namespace

// ConectaClinicas dereferences Clinica and the widgets built here, so this must run first.
void THCONSULTAS::CreaPaginasClinica() {
    Clinica = new PaginasClinica(this);
    PaginasClinica& p = *Clinica;
    // Two sources serve the pages: the pending lists read VAlbPendiente and the collections grid
    // reads FBanco.
    p.SAlbaranesPendientes = new FuenteDatos(this);
    p.SAlbaranesPendientes->setDataSet(&DMKestrima().VAlbPendiente);
    p.SCobros = new FuenteDatos(this);
    p.SCobros->setDataSet(&DMTeso().FBanco);

    // The clinics list moves from the page into its first inner page.
    auto* capa = qobject_cast<QBoxLayout*>(TClinicas->layout());
    // BClinica is taken out of the page's layout and reparented into the first inner tab, so the
    // existing clinics grid keeps working inside PKestrima.
    capa->removeWidget(BClinica);
    p.PKestrima = new QTabWidget(TClinicas);
    p.PKestrima->setObjectName(QStringLiteral("PKestrima"));
    capa->addWidget(p.PKestrima);
    p.TBClinicas = new QWidget;
    p.TBClinicas->setObjectName(QStringLiteral("TBClinicas"));
    auto* vc = new QVBoxLayout(p.TBClinicas);
    vc->setContentsMargins(0, 0, 0, 0);
    BClinica->setParent(p.TBClinicas);
    vc->addWidget(BClinica);
    p.PKestrima->addTab(p.TBClinicas, QStringLiteral("Vista Clínicas"));

    p.TBAlbaranesPendientes = PaginaPendientes(p, "TBAlbaranesPendientes", RejillaAlbaranes, p.BAlbaranPendiente, 0);
    p.PKestrima->addTab(p.TBAlbaranesPendientes, QStringLiteral(" Vista Albaranes Pendientes"));
    p.TBFacturas = PaginaPendientes(p, "TBFacturas", RejillaFacturas, p.BFactura, 1);
    p.PKestrima->addTab(p.TBFacturas, QStringLiteral("Vista Facturas"));
    p.TBOrdenes = PaginaPendientes(p, "TBOrdenes", RejillaOrdenes, p.BOrden, -1);
    p.PKestrima->addTab(p.TBOrdenes, QStringLiteral("Vista Ordenes Pendientes"));
    // Only the notes and orders grids get the custom cell painting; the invoices grid keeps the
    // default.
    PintaPendientes(p.BAlbaranPendiente, true);
    PintaPendientes(p.BOrden, false);
    // Clickable headers are what let sectionClicked reach the DOCUMENTOCERRADO handler in
    // ConectaClinicas.
    p.BAlbaranPendiente->horizontalHeader()->setSectionsClickable(true);

    // Collections: the clinic and its lines on the left, the balance on the right.
    p.TBCobros = new QWidget;
    p.TBCobros->setObjectName(QStringLiteral("TBCobros"));
    auto* hc = new QHBoxLayout(p.TBCobros);
    auto* izquierda = new QVBoxLayout;
    // The name is bound to SClinica, the clinics list, so it follows the current clinic rather
    // than the collections line.
    p.EDenominacion = CampoPendiente(p.TBCobros, SClinica, "DENOMINACION", "EDenominacion");
    izquierda->addWidget(p.EDenominacion);
    p.BCobros = new TIBGridGet(p.TBCobros);
    p.BCobros->setObjectName(QStringLiteral("BCobros"));
    p.BCobros->Columns.Add(QStringLiteral("FECHAEMISION"), QStringLiteral("Fecha"), 80);
    p.BCobros->Columns.Add(QStringLiteral("DOCUMENTO"), QStringLiteral("Clave"), 110);
    p.BCobros->Columns.Add(QStringLiteral("IMPORTE"), QStringLiteral("Importe"), 100);
    p.BCobros->Columns.Add(QStringLiteral("OBSERVACIONES"), QStringLiteral("Observaciones"), 300);
    p.BCobros->SetDataSource(p.SCobros);
    // Quick editing, soft append and automatic insertion let new collection lines be typed
    // straight into the grid. They are validated by the handlers set in ConectaClinicas.
    p.BCobros->TipoEdicion = teRapida;
    p.BCobros->TipoInsercion = tiAppendSuave;
    p.BCobros->InsertaAutomatic = true;
    p.BCobros->SetOptions(p.BCobros->Options() | dgMultiSelect);
    p.BCobros->Loaded();
    izquierda->addWidget(p.BCobros, 1);
    hc->addLayout(izquierda, 1);
    auto* derecha = new QGridLayout;
    p.BCalculaSaldo = new QPushButton(QStringLiteral("Calculo de Saldo"), p.TBCobros);
    p.BCalculaSaldo->setObjectName(QStringLiteral("BCalculaSaldo"));
    derecha->addWidget(p.BCalculaSaldo, 0, 0, 1, 2);
    int fila = 1;
    // Each tuple carries the address of the member to fill. The button takes row 0 and the four
    // amounts rows 1 to 4.
    for (auto [campo, nombre, texto] :
         {std::tuple{&p.EAlbaranes, "EAlbaranes", "Albaranes"}, std::tuple{&p.EFacturas, "EFacturas", "Facturas"},
          std::tuple{&p.ECobros, "ECobros", "Cobros"}, std::tuple{&p.ESaldo, "ESaldo", "Saldo"}}) {
        *campo = Importe(p.TBCobros, nombre);
        derecha->addWidget(Rotulo(QLatin1String(texto), p.TBCobros), fila, 0);
        derecha->addWidget(*campo, fila, 1);
        ++fila;
    }
    // The loop leaves fila at 5; stretching that row pushes the amounts to the top.
    derecha->setRowStretch(fila, 1);
    hc->addLayout(derecha);
    p.PKestrima->addTab(p.TBCobros, QStringLiteral("Cobros"));

    // The monthly chart above the months' amounts.
    p.TabGrafico = new QWidget;
    p.TabGrafico->setObjectName(QStringLiteral("TabGrafico"));
    auto* vg = new QVBoxLayout(p.TabGrafico);
    p.Diagrama = new QChart;
    p.Diagrama->legend()->hide();
    p.Serie = new QBarSeries;
    p.Diagrama->addSeries(p.Serie);
    p.EjeMeses = new QBarCategoryAxis;
    p.EjeMeses->append(clinicas::MesesCortos());
    p.Diagrama->addAxis(p.EjeMeses, Qt::AlignBottom);
    p.Serie->attachAxis(p.EjeMeses);
    auto* importes = new QValueAxis;
    // The amount axis shows whole numbers only.
    importes->setLabelFormat(QStringLiteral("%.0f"));
    p.Diagrama->addAxis(importes, Qt::AlignLeft);
    p.Serie->attachAxis(importes);
    p.Grafico = new QChartView(p.Diagrama, p.TabGrafico);
    p.Grafico->setObjectName(QStringLiteral("Grafico"));
    p.Grafico->setRenderHint(QPainter::Antialiasing);
    // The custom menu policy makes right-clicks emit customContextMenuRequested. ConectaClinicas
    // turns that signal into the MGrafico popup.
    p.Grafico->setContextMenuPolicy(Qt::CustomContextMenu);
    vg->addWidget(p.Grafico, 1);
    p.PanelPie = new QWidget(p.TabGrafico);
    p.PanelPie->setObjectName(QStringLiteral("PanelPie"));
    auto* pie = new QGridLayout(p.PanelPie);
    static const char* const nombres[] = {"EEnero", "EFebrero", "EMarzo",      "EAbril",   "EMayo",      "EJunio",
                                          "EJulio", "EAgosto",  "ESeptiembre", "EOctubre", "ENoviembre", "EDiciembre"};
    // Each label is the name without its leading letter: "EEnero" + 1 gives "Enero".
    for (int m = 0; m < 12; ++m) {
        p.EMeses[static_cast<size_t>(m)] = Importe(p.PanelPie, nombres[m]);
        auto* rotulo = new QLabel(QString::fromLatin1(nombres[m] + 1), p.PanelPie);
        // Months 0 to 5 take rows 0 and 1 and months 6 to 11 take rows 2 and 3, in column m % 6.
        // For example, m = 8 puts its label in row 2 and its box in row 3, column 2. Column 6
        // holds the total and the clinic caption.
        pie->addWidget(rotulo, (m / 6) * 2, m % 6);
        pie->addWidget(p.EMeses[static_cast<size_t>(m)], (m / 6) * 2 + 1, m % 6);
    }
    p.ETotal = Importe(p.PanelPie, "ETotal");
    pie->addWidget(new QLabel(QStringLiteral("Total"), p.PanelPie), 0, 6);
    pie->addWidget(p.ETotal, 1, 6);
    p.EGraficoClinica = new QLabel(p.PanelPie);
    p.EGraficoClinica->setObjectName(QStringLiteral("EGraficoClinica"));
    QFont negrita = p.EGraficoClinica->font();
    negrita.setBold(true);
    p.EGraficoClinica->setFont(negrita);
    pie->addWidget(p.EGraficoClinica, 3, 6);
    vg->addWidget(p.PanelPie);
    p.PKestrima->addTab(p.TabGrafico, QStringLiteral("Gráfico"));

    // Both menus belong to the hub and are only shown through popup.
    p.MGrafico = new QMenu(this);
    p.MGrafico->setObjectName(QStringLiteral("MGrafico"));
    p.PMenu = new QMenu(this);
    p.PMenu->setObjectName(QStringLiteral("PMenu"));

    // The inner pages open on the clinics list.
    p.PKestrima->setCurrentWidget(p.TBClinicas);
}

void THCONSULTAS::ConectaClinicas() {
    PaginasClinica& p = *Clinica;
    // What an invoicing run or its undo did shows in the list on screen at once.
    connect(&AvisosDocumentosVentas::instancia(), &AvisosDocumentosVentas::DocumentosCambiados, this, [this] {
        try {
            DocumentosCambiados();
        } catch (const std::exception& e) {
            // The run is done and committed; the list shows it when it is loaded again.
            qCWarning(lcMaestros, "Clínicas: la lista no se pudo leer de nuevo tras el proceso: %s", e.what());
        }
    });
    // Wraps a method as a one-argument grid handler that runs through EjecutaComando under the
    // given name.
    const auto evento = [](const char* nombre, std::function<void()> m) {
        return [nombre, m = std::move(m)](QObject*) { shell::EjecutaComando(lcMaestros, nombre, m); };
    };

    // The pending lists load as their grid takes the focus.
    const auto entra = [this](TIBGridGet* g, void (THCONSULTAS::*carga)()) {
        g->OnEnter = [this, g, carga](QObject*) {
            shell::EjecutaComando(lcMaestros, "pendientes", [this, carga] { (this->*carga)(); });
            g->ActivaSeleccionFila();
        };
    };
    entra(p.BAlbaranPendiente, &THCONSULTAS::CargaAlbaranesPendientes);
    entra(p.BFactura, &THCONSULTAS::CargaFacturas);
    entra(p.BOrden, &THCONSULTAS::CargaOrdenesPendientes);

    // Space marks, Ctrl+Space marks the other way.
    const auto marca = [this](TIBGridGet* g, void (THCONSULTAS::*marca)(int)) {
        g->OnKeyDown = [this, marca](QObject*, int& tecla, Qt::KeyboardModifiers mods) {
            if (tecla != Qt::Key_Space) return;
            // Zeroing the key keeps the grid from handling the space itself. Mode 2 is sent with
            // Ctrl held, mode 1 otherwise.
            tecla = 0;
            const int modo = (mods & Qt::ControlModifier) ? 2 : 1;
            shell::EjecutaComando(lcMaestros, "marcas", [this, marca, modo] { (this->*marca)(modo); });
        };
    };
    marca(p.BAlbaranPendiente, &THCONSULTAS::MarcaAlbaranes);
    marca(p.BOrden, &THCONSULTAS::MarcaOrdenes);

    p.BAlbaranPendiente->OnDblClick = evento("albarán", [this] { BAlbaranPendienteDblClick(); });
    p.BFactura->OnDblClick = evento("factura", [this] { BFacturaDblClick(); });
    p.BOrden->OnDblClick = evento("orden", [this] { BOrdenDblClick(); });
    connect(p.BAlbaranPendiente->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int seccion) {
        // Only a click on the DOCUMENTOCERRADO header clears the closing marks; the index comes
        // from the grid, so it follows column reordering.
        if (seccion == Clinica->BAlbaranPendiente->IndiceColumna(QStringLiteral("DOCUMENTOCERRADO")))
            shell::EjecutaComando(lcMaestros, "cierre", [this] { QuitaMarcaCierre(); });
    });

    // Collections.
    p.BCobros->AntesValidarRegistro = evento("cobros", [this] { BCobrosAntesValidarRegistro(); });
    // This handler is called directly rather than through EjecutaComando. The numeric and integer
    // arguments are ignored.
    p.BCobros->AlValidarCampo = [this](QObject*, const QString& Campo, double&, int, const QString& Valor) {
        BCobrosAlValidarCampo(Campo, Valor);
    };
    p.BCobros->AlPulsarSuprimir = evento("borrar cobros", [this] { Clinica->BCobros->BorraRegistro(); });
    connect(p.BCalculaSaldo, &QPushButton::clicked, this, [this] {
        shell::EjecutaComando(lcMaestros, "saldo", [this] { CalculaSaldo(); });
        // Focus returns to the collections grid after the balance, whether or not the command
        // succeeded.
        Clinica->BCobros->setFocus(Qt::OtherFocusReason);
    });

    // The page that comes into view loads: the chart by itself, the lists through their grid.
    connect(p.PKestrima, &QTabWidget::currentChanged, this,
            [this](int) { shell::EjecutaComando(lcMaestros, "página", [this] { PKestrimaChange(); }); });
    // Whatever list of the hub was chosen, the clinics page comes back on its list.
    connect(PFicheros, &QTabWidget::currentChanged, this, [this](int) {
        if (PFicheros->currentWidget() == TClinicas) Clinica->PKestrima->setCurrentWidget(Clinica->TBClinicas);
    });
    // The filter is installed on the hub itself and owned by it as parent.
    installEventFilter(new ActivacionHub(this, [this] {
        shell::EjecutaComando(lcMaestros, "activación", [this] { FormActivate(); });
    }));

    // The chart's menu and the hub's laboratory menu.
    const auto opcion = [this](QMenu* menu, const QString& texto, std::function<void()> m) {
        QAction* a = menu->addAction(texto);
        connect(a, &QAction::triggered, this,
                [texto, m = std::move(m)] { shell::EjecutaComando(lcMaestros, texto, m); });
    };
    opcion(p.MGrafico, QStringLiteral("Impresión"), [this] { ImpresionGrafico(); });
    opcion(p.MGrafico, QStringLiteral("Portapapeles"), [this] { PortapapelesGrafico(); });
    opcion(p.MGrafico, QStringLiteral("Resumen Ventas"), [this] { ResumenVentas(); });
    connect(p.Grafico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { Clinica->MGrafico->popup(Clinica->Grafico->mapToGlobal(punto)); });
    opcion(p.PMenu, QStringLiteral("Ver Totales Albaranes Seleccionados"),
           [this] { VerTotalesAlbaranesSeleccionados(); });
    // The laboratory menu is offered only when EdicionCompleta is exactly 1.
    if (TAp().EdicionCompleta == 1) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& punto) { Clinica->PMenu->popup(mapToGlobal(punto)); });
    }
}

// The chart and the collections load here. The pending pages only move the focus to their grid,
// and the grid's OnEnter does the loading. The clinics tab needs nothing.
void THCONSULTAS::PKestrimaChange() {
    PaginasClinica& p = *Clinica;
    QWidget* pagina = p.PKestrima->currentWidget();
    if (pagina == p.TabGrafico) {
        CargaGrafico();
    } else if (pagina == p.TBCobros) {
        CargaCobros();
        p.BCobros->setFocus(Qt::OtherFocusReason);
    } else if (pagina == p.TBAlbaranesPendientes) {
        p.BAlbaranPendiente->setFocus(Qt::OtherFocusReason);
    } else if (pagina == p.TBFacturas) {
        p.BFactura->setFocus(Qt::OtherFocusReason);
    } else if (pagina == p.TBOrdenes) {
        p.BOrden->setFocus(Qt::OtherFocusReason);
    }
}

// On activation only the pending list in view is read again. The chart, the collections and the
// clinics list are left as they were.
void THCONSULTAS::FormActivate() {
    if (PFicheros->currentWidget() != TClinicas) return;
    PaginasClinica& p = *Clinica;
    QWidget* pagina = p.PKestrima->currentWidget();
    if (pagina == p.TBAlbaranesPendientes)
        CargaAlbaranesPendientes();
    else if (pagina == p.TBFacturas)
        CargaFacturas();
    else if (pagina == p.TBOrdenes)
        CargaOrdenesPendientes();
}

// Returns 0 when the clinics pages do not apply or already show the list, 2 while a collections
// line is being edited, and 1 after going back to the clinics list.
int THCONSULTAS::EscapeClinicas() {
    if (!Clinica || PFicheros->currentWidget() != TClinicas) return 0;
    PaginasClinica& p = *Clinica;
    if (p.BCobros->Editando()) return 2;
    if (p.PKestrima->currentWidget() == p.TBClinicas) return 0;
    p.PKestrima->setCurrentWidget(p.TBClinicas);
    BClinica->setFocus(Qt::OtherFocusReason);
    return 1;
}

void THCONSULTAS::CambiaVisibleMaterial(const QString& Visible) {
    if (PFicheros->currentWidget() != TMaterial) return;
    const QString material = consultas::TextoFila(DMKestrima().VMaterial, QStringLiteral("CodigoMaterial"));
    // Nothing changes without a current material code or away from the materials page.
    if (material.isEmpty()) return;
    // The bills of materials and the period's sales lines change together or not at all.
    ClinicasVentas::CambiaVisibleMaterial(DMFactu().DataFactu, material, Visible, TAp().Periodo);
}
