// The references window's objectives page (a grid of monthly objectives per article) and its chart
// page (the period's sales per month against the objectives), with the objectives menu.
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/ObjetivosReferencias.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::EnEdicion;
using AyudasPrecios::SoloLectura;

namespace {

// The months' picture, with a 0 where a month had no sales.
QString TextoMes(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.##")); }

// Shows the wait cursor for exactly the scope of one object. Copying is deleted so each override
// is restored once, also when the scope is left by an exception.
struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pages

void THREFERENCIASCLIENTES::CreaPaginaObjetivos() {
    // SObjetivoRef binds the objectives dataset to the grid. Its scrolled signal drives
    // ObjetivoMovido, which keeps Articulo in step with the current row.
    SObjetivoRef = new FuenteDatos(this);
    SObjetivoRef->setDataSet(&ObjetivosRef());

    TabObjetivoRef = new QWidget;
    TabObjetivoRef->setObjectName(QStringLiteral("TabObjetivoRef"));
    auto* v = new QVBoxLayout(TabObjetivoRef);
    v->setContentsMargins(0, 0, 0, 0);
    auto* cabecera = new QHBoxLayout;
    EDenominacion = SoloLectura(TabObjetivoRef, "EDenominacion");
    cabecera->addWidget(new QLabel(QStringLiteral("Referencia"), TabObjetivoRef));
    cabecera->addWidget(EDenominacion, 1);
    v->addLayout(cabecera);

    BObjetivoRef = new TIBGridGet(TabObjetivoRef);
    BObjetivoRef->setObjectName(QStringLiteral("BObjetivoRef"));
    BObjetivoRef->SetDataSource(SObjetivoRef);
    BObjetivoRef->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 120);
    // After the Articulo column comes one 80-wide column per month, in the order
    // ObjetivosReferencias::Meses gives.
    for (const QString& m : ObjetivosReferencias::Meses()) BObjetivoRef->Columns.Add(m, m, 80);
    BObjetivoRef->TipoInsercion = tiAppend;
    BObjetivoRef->TipoEdicion = teRapida;
    BObjetivoRef->CancelaAlDesenfocar = false;
    BObjetivoRef->Loaded();
    // Only the Articulo field is checked. ValidaArticuloObjetivo may fill it from a search and
    // rejects a code that does not exist, and a failure marks the grid's Valid false so the value
    // is refused.
    BObjetivoRef->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo.compare(QLatin1String("Articulo"), Qt::CaseInsensitive) == 0 && !ValidaArticuloObjetivo())
            BObjetivoRef->Valid = false;
    };
    // Only a row being inserted gets Cliente and Referencia, taken from the window's current
    // cliente_ and Referencia. Rows being edited keep the keys they already have.
    BObjetivoRef->AntesValidarRegistro = [this](QObject*) {
        TIBDataGet& o = ObjetivosRef();
        if (o.state() != fb::DataSetState::Insert) return;
        o.fieldByName(QStringLiteral("Cliente")).setInteger(cliente_);
        o.fieldByName(QStringLiteral("Referencia")).setInteger(Referencia);
    };
    // Outside editing, Delete removes the current row through the grid, and setting tecla to 0
    // swallows the key. While a row is being edited, the key goes on to the editor.
    BObjetivoRef->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Delete && !EnEdicion(ObjetivosRef())) {
            BObjetivoRef->BorraRegistro();
            tecla = 0;
        }
    };
    v->addWidget(BObjetivoRef, 1);
    connect(SObjetivoRef, &FuenteDatos::scrolled, this, [this] { ObjetivoMovido(); });
    PReferencias->addTab(TabObjetivoRef, QStringLiteral("Objetivos"));

    // The objectives menu.
    MObjetivos = new QMenu(this);
    MObjetivos->setObjectName(QStringLiteral("MObjetivos"));
    AVerObjetivos = MObjetivos->addAction(QStringLiteral("Ver Objetivos"));
    AGraficoCliente = MObjetivos->addAction(QStringLiteral("Gráfico Objeticos TOTALES CLIENTE"));
    AGraficoReferencia = MObjetivos->addAction(QStringLiteral("Gráfico Objetivos TOTALES REFERENCIA"));
    AGraficoArticulo = MObjetivos->addAction(QStringLiteral("Gráfico Objetivos ARTICULO"));
    AActualizaObjetivos = MObjetivos->addAction(QStringLiteral("Actualizar Objetivos Año Anterior"));
    connect(AVerObjetivos, &QAction::triggered, this, [this] { VerObjetivos(); });
    connect(AGraficoCliente, &QAction::triggered, this, [this] { GraficoTotalesCliente(); });
    connect(AGraficoReferencia, &QAction::triggered, this, [this] { GraficoTotalesReferencia(); });
    connect(AGraficoArticulo, &QAction::triggered, this, [this] { GraficoArticulo(); });
    connect(AActualizaObjetivos, &QAction::triggered, this, [this] { ActualizaObjetivos(); });
    // The Ctrl+O window shortcut and the SPObjetivosRef button share despliega.
    ObjetivoReferencias = new QAction(QStringLiteral("Objetivos Referencias"), this);
    ObjetivoReferencias->setObjectName(QStringLiteral("ObjetivoReferencias"));
    ObjetivoReferencias->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ObjetivoReferencias->setShortcutContext(Qt::WindowShortcut);
    addAction(ObjetivoReferencias);
    const auto despliega = [this] {
        // The menu does not open while either the references or the objectives dataset is in edit.
        if (EnEdicion(Referencias()) || EnEdicion(ObjetivosRef())) return;
        // Pops the menu up at the button's bottom-left corner, in global coordinates.
        MObjetivos->popup(SPObjetivosRef->mapToGlobal(QPoint(0, SPObjetivosRef->height())));
    };
    connect(ObjetivoReferencias, &QAction::triggered, this, despliega);
    connect(SPObjetivosRef, &QToolButton::clicked, this, despliega);
}

void THREFERENCIASCLIENTES::CreaPaginaGrafico() {
    TabObjetivoGrafico = new QWidget;
    TabObjetivoGrafico->setObjectName(QStringLiteral("TabObjetivoGrafico"));
    auto* v = new QVBoxLayout(TabObjetivoGrafico);
    v->setContentsMargins(0, 0, 0, 0);
    EObjetivoReferencia = SoloLectura(TabObjetivoGrafico, "EObjetivoReferencia");
    QFont negrita = EObjetivoReferencia->font();
    negrita.setBold(true);
    EObjetivoReferencia->setFont(negrita);
    v->addWidget(EObjetivoReferencia);

    Diagrama = new QChart;
    Diagrama->setTitle(QStringLiteral("Grafico Objetivos"));
    // The legend is hidden; the two bar colours tell sales from objectives.
    Diagrama->legend()->hide();
    Barras = new QBarSeries;
    Series1 = new QBarSet(QStringLiteral("Ventas"));
    Series1->setColor(QColor(207, 159, 255));
    Series2 = new QBarSet(QStringLiteral("Objetivos"));
    Series2->setColor(Qt::red);
    // Only the sales bars carry their figures.
    Series2->setLabelColor(Qt::transparent);
    Series1->setLabelColor(Qt::black);
    Barras->append(Series1);
    Barras->append(Series2);
    Barras->setLabelsVisible(true);
    Barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Barras->setLabelsFormat(QStringLiteral("@value"));
    Diagrama->addSeries(Barras);
    auto* meses = new QBarCategoryAxis;
    meses->append(clinicas::MesesCortos());
    Diagrama->addAxis(meses, Qt::AlignBottom);
    Barras->attachAxis(meses);
    auto* importes = new QValueAxis;
    // Amount axis labels are shown without decimals.
    importes->setLabelFormat(QStringLiteral("%.0f"));
    Diagrama->addAxis(importes, Qt::AlignLeft);
    Barras->attachAxis(importes);
    Grafico = new QChartView(Diagrama, TabObjetivoGrafico);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setRenderHint(QPainter::Antialiasing);
    Grafico->setMinimumHeight(260);
    // The chart viewport's events go through this window's own eventFilter.
    Grafico->viewport()->installEventFilter(this);
    v->addWidget(Grafico, 1);

    auto* pie = new QGridLayout;
    // The names run from January to December, matching the index into EMeses and into
    // ObjetivosReferencias::Meses().
    static const char* const nombres[] = {"EEnero", "EFebrero", "EMarzo",      "EAbril",   "EMayo",      "EJunio",
                                          "EJulio", "EAgosto",  "ESeptiembre", "EOctubre", "ENoviembre", "EDiciembre"};
    // Months 0–5 put their label in row 0 and edit in row 1, and months 6–11 use rows 2 and 3. For
    // example, m = 7 (August) puts its label at (2,1) and its edit at (3,1). The total takes
    // column 6 of rows 2 and 3.
    for (int m = 0; m < 12; ++m) {
        QLineEdit* e = SoloLectura(TabObjetivoGrafico, nombres[m]);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setText(TextoMes(0));
        EMeses[static_cast<size_t>(m)] = e;
        pie->addWidget(new QLabel(ObjetivosReferencias::Meses()[static_cast<size_t>(m)], TabObjetivoGrafico),
                       (m / 6) * 2, m % 6);
        pie->addWidget(e, (m / 6) * 2 + 1, m % 6);
    }
    ETotal = SoloLectura(TabObjetivoGrafico, "ETotal");
    ETotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ETotal->setText(TextoMes(0));
    pie->addWidget(new QLabel(QStringLiteral("Total"), TabObjetivoGrafico), 2, 6);
    pie->addWidget(ETotal, 3, 6);
    v->addLayout(pie);

    PArticulo = new QWidget(TabObjetivoGrafico);
    PArticulo->setObjectName(QStringLiteral("PArticulo"));
    auto* a = new QHBoxLayout(PArticulo);
    a->setContentsMargins(0, 0, 0, 0);
    EArticulo = SoloLectura(PArticulo, "EArticulo");
    ENombreArticulo = SoloLectura(PArticulo, "ENombreArticulo");
    // The four move buttons map to NavegarArticulo steps 0 (first), 1 (prior), 2 (next) and 3
    // (last).
    Navegar = new TIBNavegador(PArticulo);
    Navegar->setObjectName(QStringLiteral("Navegar"));
    Navegar->AlPrimero = [this](QObject*) { NavegarArticulo(0); };
    Navegar->AlAnterior = [this](QObject*) { NavegarArticulo(1); };
    Navegar->AlSiguiente = [this](QObject*) { NavegarArticulo(2); };
    Navegar->AlUltimo = [this](QObject*) { NavegarArticulo(3); };
    Navegar->Loaded();
    // Only the moves: the panel steps through the objectives' articles.
    for (int b = TIBNavegador::bnBuscar; b < TIBNavegador::NumeroBotones; ++b) Navegar->Boton(b)->hide();
    a->addWidget(new QLabel(QStringLiteral("Articulo"), PArticulo));
    a->addWidget(EArticulo);
    a->addWidget(ENombreArticulo, 1);
    a->addWidget(Navegar);
    // The article panel stays hidden until GraficoArticulo shows it.
    PArticulo->hide();
    v->addWidget(PArticulo);
    PReferencias->addTab(TabObjetivoGrafico, QStringLiteral("Gráfico"));
}

// ---------------------------------------------------------------------------------------------
// Objectives

void THREFERENCIASCLIENTES::CargaObjetivos() {
    // Reloads the objectives for the current cliente_ and Referencia, then refreshes Articulo and
    // its name from the new current row.
    objetivos_->Carga(cliente_, Referencia);
    ObjetivoMovido();
}

// Acts only on an open dataset in Browse state, so a row being typed does not change Articulo. An
// empty dataset clears Articulo, and an article with no name found shows an empty name.
void THREFERENCIASCLIENTES::ObjetivoMovido() {
    const TIBDataGet& o = ObjetivosRef();
    if (!o.active() || o.state() != fb::DataSetState::Browse) return;
    Articulo = o.isEmpty() ? QString() : o.fieldByName(QStringLiteral("Articulo")).asString().trimmed();
    EArticulo->setText(Articulo);
    ENombreArticulo->setText(Articulo.isEmpty() ? QString() : objetivos_->NombreArticulo(Articulo).value_or(QString()));
}

// Shows the objectives page with a fresh load and gives the grid row selection and focus.
void THREFERENCIASCLIENTES::VerObjetivos() {
    MuestraPagina(TabObjetivoRef);
    CargaObjetivos();
    BObjetivoRef->ActivaSeleccionFila();
    BObjetivoRef->setFocus(Qt::OtherFocusReason);
}

// Returns true when no row is being edited. A blank article first opens search type 2, whose
// chosen code fills the field. Whatever the field then holds must exist, or an error is shown and
// false is returned.
bool THREFERENCIASCLIENTES::ValidaArticuloObjetivo() {
    TIBDataGet& o = ObjetivosRef();
    if (!EnEdicion(o)) return true;
    fb::Field& articulo = o.fieldByName(QStringLiteral("Articulo"));
    if (articulo.asString().trimmed().isEmpty())
        if (const auto r = BuscaTipo(BuscaGeneral, 2)) articulo.setString(r->CodigoBusqueda);
    if (objetivos_->ExisteArticulo(articulo.asString())) return true;
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Articulo No Existe ..."));
    return false;
}

// Asks for confirmation, then discards the screen's objectives before running the update for the
// period in TAp().Periodo. Any pending edit is cancelled, the dataset is closed and any open
// transaction is rolled back.
void THREFERENCIASCLIENTES::ActualizaObjetivos() {
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Quiere Ud. Actualizar Valores del Periodo Anterior ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    // The objectives on screen go with the rest: nothing of them may stay half-typed or locked.
    TIBDataGet& o = ObjetivosRef();
    // A failure while closing is logged and does not stop the update.
    try {
        if (EnEdicion(o)) o.cancel();
        o.close();
        if (fb::Transaction* tr = o.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
    } catch (const std::exception& e) {
        // Only the screen's copy goes: the update below reads the objectives afresh.
        qCWarning(lcPrecios) << "Cerrando los objetivos antes de actualizarlos:" << e.what();
    }
    {
        // The wait cursor covers only the update itself and is restored before the reload.
        RelojArena reloj;
        objetivos_->Actualiza(TAp().Periodo);
    }
    // Reloads only when the objectives page is the one being shown.
    if (EnObjetivos()) CargaObjetivos();
}

// ---------------------------------------------------------------------------------------------
// Chart

void THREFERENCIASCLIENTES::GraficoTotalesCliente() {
    MuestraPagina(TabObjetivoGrafico);
    PArticulo->hide();
    EObjetivoReferencia->hide();
    GraficoObjetivos(ObjetivosReferencias::GraficoCliente);
}

void THREFERENCIASCLIENTES::GraficoTotalesReferencia() {
    MuestraPagina(TabObjetivoGrafico);
    PArticulo->hide();
    EObjetivoReferencia->show();
    // With no current reference (Referencia 0), the chart falls back to the client's totals.
    GraficoObjetivos(Referencia != 0 ? ObjetivosReferencias::GraficoReferencia : ObjetivosReferencias::GraficoCliente);
}

// Reloads the objectives when the dataset is closed, empty or its current row has a blank article.
// ObjetivoMovido then sets Articulo before the chart is read, so the chart names the article shown
// in the panel.
void THREFERENCIASCLIENTES::GraficoArticulo() {
    const TIBDataGet& o = ObjetivosRef();
    if (!o.active() || o.isEmpty() || o.fieldByName(QStringLiteral("Articulo")).asString().trimmed().isEmpty())
        CargaObjetivos();
    ObjetivoMovido();
    MuestraPagina(TabObjetivoGrafico);
    PArticulo->show();
    Navegar->show();
    EObjetivoReferencia->show();
    GraficoObjetivos(Referencia != 0 ? ObjetivosReferencias::GraficoArticuloReferencia
                                     : ObjetivosReferencias::GraficoArticuloCliente);
}

// Ignored while the dataset is closed or a row is being edited. Step 0 goes to the first row, 1 to
// the prior, 2 to the next and any other value to the last. Each move redraws in
// GraficoArticuloReferencia mode.
void THREFERENCIASCLIENTES::NavegarArticulo(int paso) {
    TIBDataGet& o = ObjetivosRef();
    if (!o.active() || EnEdicion(o)) return;
    switch (paso) {
        case 0: o.Primero(); break;
        case 1: o.Anterior(); break;
        case 2: o.Siguiente(); break;
        default: o.Ultimo(); break;
    }
    ObjetivoMovido();
    GraficoObjetivos(ObjetivosReferencias::GraficoArticuloReferencia);
}

// The month edits and the total are zeroed before reading, so a failed read shows zeros rather
// than the previous chart's figures. The title is only written in the two reference modes.
void THREFERENCIASCLIENTES::GraficoObjetivos(int modo) {
    RelojArena reloj;
    for (QLineEdit* e : EMeses) e->setText(TextoMes(0));
    ETotal->setText(TextoMes(0));
    ObjetivosReferencias::Grafico g;
    try {
        g = objetivos_->LeeGrafico(modo, cliente_, Referencia, Articulo, TAp().Periodo);
    } catch (const std::exception& e) {
        // The chart stays empty; the user is told why.
        qCWarning(lcPrecios) << "Grafico de objetivos del cliente" << cliente_ << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        g = {};
    }
    if (modo == ObjetivosReferencias::GraficoReferencia || modo == ObjetivosReferencias::GraficoArticuloReferencia)
        EObjetivoReferencia->setText(g.Titulo);
    for (size_t m = 0; m < 12; ++m) EMeses[m]->setText(TextoMes(g.Ventas[m]));
    ETotal->setText(TextoMes(g.Total));

    // Both sets are emptied first so each holds exactly twelve values, one per month.
    Series1->remove(0, Series1->count());
    Series2->remove(0, Series2->count());
    double maximo = 0;
    for (size_t m = 0; m < 12; ++m) {
        *Series1 << g.Ventas[m];
        *Series2 << g.Objetivos[m];
        maximo = std::max({maximo, g.Ventas[m], g.Objetivos[m]});
    }
    for (QAbstractAxis* eje : Barras->attachedAxes())
        if (auto* valores = qobject_cast<QValueAxis*>(eje)) {
            // The axis runs from 0 to 10% above the highest bar before rounding. For example, a
            // maximum of 5000 gives 5500. When everything is zero the range is 0 to 1, so the axis
            // still has a span.
            valores->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
            valores->applyNiceNumbers();
        }
}

// Refuses referencia 0. Referencia 1 stands for the client's totals, with Referencia set to 0 and
// the reference title hidden. Any larger value charts that reference. The chart title becomes the
// client's name, and SoloGrafico is set to 1 once the chart is drawn.
bool THREFERENCIASCLIENTES::PreparaSoloGrafico(int cliente, const QString& nombreCliente, int referencia) {
    if (referencia == 0) return false;
    PonCliente(cliente);
    Diagrama->setTitle(nombreCliente);
    Referencia = referencia > 1 ? referencia : 0;
    MuestraPagina(TabObjetivoGrafico);
    PArticulo->hide();
    EObjetivoReferencia->setVisible(referencia > 1);
    GraficoObjetivos(referencia > 1 ? ObjetivosReferencias::GraficoReferencia : ObjetivosReferencias::GraficoCliente);
    SoloGrafico = 1;
    return true;
}

// Grabs the whole window as an image. When the ImprimeImagen hook is set, the image goes to it and
// nothing else happens. Otherwise nothing prints if printer setup is refused.
void THREFERENCIASCLIENTES::ImprimeVentana() {
    const QImage imagen = grab().toImage();
    if (ImprimeImagen) {
        ImprimeImagen(imagen);
        return;
    }
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    if (!impresoras.Configura(this)) return;
    TDocumentoImpreso documento;
    // The window across the page's width, in its own proportions.
    const QSize hoja = documento.Tamano();
    // The image is drawn 50 units in from the left and top, across the page width less 100, with
    // its height scaled to its proportions. For example, a 2100-wide page gives ancho 2000, so an
    // 800×400 image gets alto 1000. A null image gets height 0, and max(1, …) keeps the division
    // off zero.
    const int ancho = hoja.width() - 100;
    const int alto = imagen.isNull() ? 0 : ancho * imagen.height() / std::max(1, imagen.width());
    documento.NuevaPagina();
    documento.Canvas().StretchDraw(Rect(50, 50, 50 + ancho, 50 + alto), imagen);
    QString error;
    // A failed print is logged and shown to the user with the printer's error text.
    if (!impresoras.ImprimePaginas(impresoras.Actual(), documento, 0, -1, &error)) {
        qCWarning(lcPrecios) << "Gráfico de objetivos: no se pudo imprimir:" << error;
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Imposible Imprimir Gráfico ... ") + error);
    }
}
