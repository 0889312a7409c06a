// The sales document screen's controls: navigator row, header grid, the four pages with the line
// grid and footer, the process menu and the document printer.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Creates a data source that is parented to the given object, so Qt deletes it along with the
// screen. The data set is bound by address, so the data set must outlive the source. The object
// name is what findChild and other name lookups match.
FuenteDatos* Fuente(QObject* padre, fb::DataSet& conjunto, const char* nombre) {
    auto* f = new FuenteDatos(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setDataSet(&conjunto);
    return f;
}

// A data-aware field whose caption the form lays out itself.
TIBGet* Campo(QWidget* padre, FuenteDatos* fuente, const QString& campo, bool soloLectura) {
    auto* e = new TIBGet(padre);
    // The object name is "E" plus the field name, so field TEXTO gives ETEXTO. Callers that need
    // another name, such as EDenominacionArticulo, rename the widget after this call.
    e->setObjectName(QStringLiteral("E") + campo);
    e->PintaTitulo = false;
    e->setReadOnly(soloLectura);
    // With a null source no field is bound, and the box shows only the text that code puts in it.
    // EActuales, EMinimos and the shipping-page fields are built this way.
    if (fuente) {
        e->PonDataSource(fuente);
        e->PonDataField(campo);
    }
    return e;
}

// Text is right-aligned and vertically centred, so each caption sits flush against the field to
// its right in both the grid layouts and the row layouts.
QLabel* Etiqueta(QWidget* padre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The list is a function-local static, built on the first call and returned by reference, so every
// caller shares one list. Its order is the order of the process menu. Several of these texts are
// the same captions passed to AnadeAccion, for example "Cobrar Documento" and "Observaciones".
const QStringList& EntradasMenuVentas() {
    static const QStringList entradas{
        "Ver Lineas", "Ventana Textos", "DesContabiliza Factura", "Nota de Carga", "Extras Exportación",
        "Extras Naviera", "Ajustar el Cobro de una Factura", "Cambiar Fecha Albarán", "Listar Formato 2",
        "Poner Iva Exento al Documento", "Ctrl + A Último Albarán", "Extras Forma Pago", "Abonar Factura",
        "Cobrar Documento", "Extras Cabeceras", "Estado Documento", "Observaciones", "Anticipos", "A Excel",
        "Extracto Cliente", "Extracto Articulo", "Extracto Cliente Articulo", "Cambiar Tárifa",
        "Marcar Factura Cobrada", "Marcar Albarán Cobrado", "Lista Factura Albarán Pendientes Marca Cobrada",
        "Factura Origen", "Seleccionar Filas Articulo", "Aplicar Retención", "Cambiar Tarifa",
        "Aplicar Orden Origen", "Recibe Ventas", "Sacar 1 Documento Venta", "Recupera 1 Documento Venta",
        "Cambiar Nombre Factura", "Ver Firma", "Cambia Lote", "Cambio Representante", "Formato Factura", "", "",
        "Entre Lineas", "Recalcula Totales", "Ver Puntero Linea", "Recalcula Lineas", "", "Ajustar Iva 18-8",
        "Ajustar Iva 21-10"};
    return entradas;
}

}  // namespace

// Builds the screen's widget tree in a fixed order. The data sources come first, because the grids
// and footer fields bind to them as they are created. Then come the navigator row, the process
// menu, the header grid and the four-page tab, and finally the document printer.
void THALBARANESFACTURAS::CreaControles() {
    TDMFactu& f = Contexto().Factu();
    // Each source wraps one data set of the invoicing module. In this file the two temporary
    // sources feed only the printer, and STotVentas feeds the footer.
    SCabVentas = Fuente(this, f.FCabVentas, "SCabVentas");
    SLinVentas = Fuente(this, f.FLinVentas, "SLinVentas");
    STotVentas = Fuente(this, f.FTotVentas, "STotVentas");
    STemCabVentas = Fuente(this, f.FTemCabVentas, "STemCabVentas");
    STemLinVentas = Fuente(this, f.FTemLinVentas, "STemLinVentas");
    SRecibos = Fuente(this, f.FRecibosTesoreria, "SRecibos");

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);
    CreaBarra(raiz);
    // This must run before the next line, because it is what creates MCAlbaranesFacturas, the
    // widget that line adds.
    CreaMenuProcesos();
    raiz->addWidget(MCAlbaranesFacturas);

    PCabVentas = new QFrame(this);
    PCabVentas->setObjectName(QStringLiteral("PCabVentas"));
    auto* lc = new QVBoxLayout(PCabVentas);
    lc->setContentsMargins(0, 0, 0, 0);
    BCabVentas = new TIBGridGet(PCabVentas);
    BCabVentas->setObjectName(QStringLiteral("BCabVentas"));
    ColumnasVentas::CreaColumnasCabecera(*BCabVentas);
    BCabVentas->SetDataSource(SCabVentas);
    // The header grid uses TipoInsercion tiInsert, while the line grid uses tiAppend. Both grids
    // use teRapida editing.
    BCabVentas->TipoInsercion = tiInsert;
    BCabVentas->TipoEdicion = teRapida;
    BCabVentas->FilasPagina = 100;
    BCabVentas->CancelaAlDesenfocar = true;
    lc->addWidget(BCabVentas);
    // The 110-pixel minimum keeps the header grid from collapsing when the pages below take most
    // of a short window.
    PCabVentas->setMinimumHeight(110);
    // The stretch factors 2 here and 5 for PLineas split the spare height 2:5 between the header
    // panel and the pages.
    raiz->addWidget(PCabVentas, 2);

    PLineas = new TIBPaginaControlGet(this);
    PLineas->setObjectName(QStringLiteral("PLineas"));
    // Each page builder also sets the member grid it creates: CreaPaginaLineas sets BLinVentas and
    // CreaPaginaRecibos sets BRecibos. The lines below use both grids.
    TLineas = CreaPaginaLineas();
    TExtra = CreaPaginaExtra();
    TRecibos = CreaPaginaRecibos();
    TabNaviera = CreaPaginaNaviera();
    PLineas->addTab(TLineas, QStringLiteral("Lineas"));
    PLineas->addTab(TExtra, QStringLiteral("Datos Extra"));
    PLineas->addTab(TRecibos, QStringLiteral("Recibos"));
    PLineas->addTab(TabNaviera, QStringLiteral("Naviera"));
    // Loaded is called only after all four tabs are in place.
    PLineas->Loaded();
    raiz->addWidget(PLineas, 5);
    // The connection takes this as its context object, so Qt drops it when the screen is destroyed
    // and the lambda never runs on a dead screen.
    connect(PLineas, &QTabWidget::currentChanged, this, [this] { PLineasChange(); });

    // This needs BLinVentas, which exists only once CreaPaginaLineas has run above. Moving this
    // line earlier would hand the header grid a pointer that is not yet set.
    BCabVentas->InsertaOtroBrowse = BLinVentas;
    // Loaded runs on each grid only after its columns, data source and links are set.
    BCabVentas->Loaded();
    BLinVentas->Loaded();
    BRecibos->Loaded();

    // The screen owns the report through the unique_ptr member, not through a Qt parent.
    // RDocumento is a plain pointer to the same object and is valid only while rDocumento_ holds
    // it.
    rDocumento_ = std::make_unique<TIBReportDocGet>();
    RDocumento = rDocumento_.get();
    // The header and the footer both print from the temporary header set, and the lines print from
    // the temporary lines set. None of them print from the on-screen data sets.
    RDocumento->TablaCabecera = STemCabVentas;
    RDocumento->TablaPie = STemCabVentas;
    RDocumento->TablaLinea = STemLinVentas;
    RDocumento->ProteccionDatos = true;
}

// Lays out one row, left to right in creation order: the navigator, the title, five tool buttons
// and the document-state combo. The final stretch keeps them packed to the left.
void THALBARANESFACTURAS::CreaBarra(QVBoxLayout* raiz) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    NDocumentos = new TIBNavegador(this);
    NDocumentos->setObjectName(QStringLiteral("NDocumentos"));
    fila->addWidget(NDocumentos);
    fila->addWidget(TituloBarra(this, QStringLiteral("Ventas Docum."), "LVentasDocumentos"));
    // Each call passes this row to BotonBarra together with the button's object name, text and
    // standard icon.
    const auto boton = [&](const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) {
        return BotonBarra(this, fila, nombre, pista, dibujo);
    };
    SBFiltarDocumentos = boton("SBFiltarDocumentos", QStringLiteral("Filtar Documentos"), QStyle::SP_FileDialogDetailedView);
    SBCobrarDocumento = boton("SBCobrarDocumento", QStringLiteral("Cobrar Documento"), QStyle::SP_DialogApplyButton);
    SPObservaciones = boton("SPObservaciones", QStringLiteral("Observaciones"), QStyle::SP_FileDialogInfoView);
    SBBuscarReferencias = boton("SBBuscarReferencias", QStringLiteral("Referencias Clientes"), QStyle::SP_FileDialogContentsView);
    SBInsertar = boton("SBInsertar", QStringLiteral("Insertar en medio"), QStyle::SP_ArrowRight);
    // PintaEstadoDocumento sets this combo's per-item values. That method returns at once while
    // the combo is null or has no items.
    CEstadoDocumento = ComboBarra(this, "CEstadoDocumento");
    fila->addWidget(CEstadoDocumento);
    fila->addStretch(1);
    raiz->addLayout(fila);
}

void THALBARANESFACTURAS::CreaMenuProcesos() {
    MCAlbaranesFacturas = new TIBMenuCombo(this);
    MCAlbaranesFacturas->setObjectName(QStringLiteral("MCAlbaranesFacturas"));
    MCAlbaranesFacturas->Etiqueta = QStringLiteral("&Menu Ventas ");
    MCAlbaranesFacturas->ActionList = this;
    MCAlbaranesFacturas->Items = EntradasMenuVentas();
}

// Builds the Lineas page from top to bottom: the line grid, the article panel, then the footer
// from CreaPie. The grid has stretch 1, so it takes all the spare height.
QWidget* THALBARANESFACTURAS::CreaPaginaLineas() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TLineas"));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    BLinVentas = new TIBGridGet(pagina);
    BLinVentas->setObjectName(QStringLiteral("BLinVentas"));
    ColumnasVentas::CreaColumnasLineas(*BLinVentas);
    BLinVentas->SetDataSource(SLinVentas);
    BLinVentas->TipoInsercion = tiAppend;
    BLinVentas->InsertaAutomatic = true;
    BLinVentas->TipoEdicion = teRapida;
    l->addWidget(BLinVentas, 1);

    // The article panel: name, line text and stock figures.
    auto* articulo = new QFrame(pagina);
    articulo->setObjectName(QStringLiteral("PArticulo"));
    auto* la = new QHBoxLayout(articulo);
    la->setContentsMargins(2, 0, 2, 0);
    // Both text fields follow the current line through SLinVentas and are read-only. They only
    // show DENOMINACION and TEXTO.
    EDenominacionArticulo = Campo(articulo, SLinVentas, QStringLiteral("DENOMINACION"), true);
    EDenominacionArticulo->setObjectName(QStringLiteral("EDenominacionArticulo"));
    ETextoLinea = Campo(articulo, SLinVentas, QStringLiteral("TEXTO"), true);
    ETextoLinea->setObjectName(QStringLiteral("ETextoLinea"));
    // These boxes are unbound, because no source is passed. The stock figures shown here are
    // therefore not taken from the lines data set by binding.
    EActuales = Campo(articulo, nullptr, QString(), true);
    EActuales->setObjectName(QStringLiteral("EActuales"));
    EMinimos = Campo(articulo, nullptr, QString(), true);
    EMinimos->setObjectName(QStringLiteral("EMinimos"));
    // Both stock figures get the same number mask, right alignment and a 110-pixel width cap.
    for (TIBGet* e : {EActuales, EMinimos}) {
        e->PictureString = QStringLiteral("###,###,###.##");
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    // Stretches 2 and 3 share the spare width 2:3 between the article name and the line text. The
    // labelled stock figures keep their own width.
    la->addWidget(EDenominacionArticulo, 2);
    la->addWidget(Etiqueta(articulo, QStringLiteral("Texto")));
    la->addWidget(ETextoLinea, 3);
    la->addWidget(Etiqueta(articulo, QStringLiteral("Actuales")));
    la->addWidget(EActuales);
    la->addWidget(Etiqueta(articulo, QStringLiteral("Mínimos")));
    la->addWidget(EMinimos);
    l->addWidget(articulo);
    l->addWidget(CreaPie());
    return pagina;
}

// Builds the totals footer as one grid. VAT-class columns 1 to 4 carry rows of bases, VAT and
// surcharge, and label-and-field pairs follow in columns 6–7, 8–9 and 10–11. Every field binds to
// STotVentas by its totals name. Fields and labels are also stored in CamposPie and EtiquetasPie
// under that name, so code can reach them later.
QWidget* THALBARANESFACTURAS::CreaPie() {
    PPie = new QFrame;
    PPie->setObjectName(QStringLiteral("PPie"));
    PPie->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(PPie);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    // Footer fields are read-only, take no focus so Tab skips them, are right-aligned and are at
    // least 90 pixels wide.
    const auto campo = [&](const QString& nombre) {
        TIBGet* e = Campo(PPie, STotVentas, nombre, true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(90);
        CamposPie.insert(nombre, e);
        return e;
    };
    // A label's object name is "L" plus its key, for example LBASE0 or LTOTALES.
    const auto etiqueta = [&](const QString& clave, const QString& texto) {
        QLabel* l = Etiqueta(PPie, texto);
        l->setObjectName(QStringLiteral("L") + clave);
        EtiquetasPie.insert(clave, l);
        return l;
    };

    // The VAT classes: titles over the columns, then the rows of bases, VAT and surcharges.
    const TRegistroAp& ap = TAp();
    // There are four titles, indexes 0 to 3, matching BASE0 to BASE3. They sit in row 0, columns 1
    // to 4.
    const QStringList titulos{QStringLiteral("Iva Exento"), TituloIvaPie(ap.Iva1, 8), TituloIvaPie(ap.Iva2, 18),
                              QString::number(ap.Iva3)};
    for (int i = 0; i < 4; ++i) {
        QLabel* t = etiqueta(QStringLiteral("BASE%1").arg(i), titulos[i]);
        t->setAlignment(Qt::AlignCenter);
        g->addWidget(t, 0, 1 + i);
    }
    QLabel* bases = etiqueta(QStringLiteral("BASES"), QStringLiteral("Bases"));
    bases->setFixedHeight(21);
    g->addWidget(bases, 1, 0);
    g->addWidget(etiqueta(QStringLiteral("IVAS"), QStringLiteral("Ivas")), 2, 0);
    g->addWidget(etiqueta(QStringLiteral("RECEQUIV"), QStringLiteral("Rec.Equiv.")), 3, 0);
    // BASE runs from 0 but IVA and RE start at 1. Column 1, under the exempt title, therefore
    // holds only a base, with no VAT or surcharge cell below it.
    for (int i = 0; i < 4; ++i) g->addWidget(campo(QStringLiteral("BASE%1").arg(i)), 1, 1 + i);
    for (int i = 1; i < 4; ++i) {
        g->addWidget(campo(QStringLiteral("IVA%1").arg(i)), 2, 1 + i);
        g->addWidget(campo(QStringLiteral("RE%1").arg(i)), 3, 1 + i);
    }

    // Discounts on the left, the totals on the right.
    g->setColumnMinimumWidth(5, 12);
    // Each entry puts a label at (fila, columna) and its field one column to the right. This gives
    // three label-and-field column pairs: 6/7, 8/9 and 10/11.
    const struct {
        const char* nombre;
        const char* titulo;
        int fila, columna;
    } resto[] = {{"IMPORTES", "Importes", 0, 6},        {"DTOSGENERAL", "Dto. General", 1, 6},
                 {"DTOSPRONTOPAGO", "Dto. Pronto Pago", 2, 6}, {"RETENCION", "Retención", 3, 6},
                 {"PORTES", "Portes", 0, 8},            {"ACUENTA", "A. Cuenta", 1, 8},
                 {"TOTALDIVISA", "Imp. Divisa", 2, 8},   {"LIQUIDO", "Liquido", 3, 8},
                 {"TOTALES", "T O T A L", 0, 10}};
    for (const auto& r : resto) {
        const QString nombre = QLatin1String(r.nombre);
        g->addWidget(etiqueta(nombre, QString::fromUtf8(r.titulo)), r.fila, r.columna);
        g->addWidget(campo(nombre), r.fila, r.columna + 1);
    }
    // The loop placed TOTALES at row 0, column 11, beside its label at (0,10). Here that field is
    // made bold and 4 points larger. It is then moved to span rows 1 to 3 of column 10, under its
    // own label.
    TIBGet* total = CamposPie.value(QStringLiteral("TOTALES"));
    QFont grande = total->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    total->setFont(grande);
    total->setMinimumHeight(32);
    // removeWidget only takes the field out of the layout. It stays a child of PPie and is added
    // back on the next line.
    g->removeWidget(total);
    g->addWidget(total, 1, 10, 3, 1);
    // Column 12 lies past every field and takes all the spare width, so the footer stays packed to
    // the left.
    g->setColumnStretch(12, 1);
    return PPie;
}

// Builds a group box with one label-and-field row for each (field name, caption) pair, in the
// order given. The fields are read-only, take no focus and are named "E" plus the field name, for
// example ENOMBRE. A stretch row after the last pair keeps the rows at the top. The box has no
// parent until the caller adds it to a layout.
QGroupBox* THALBARANESFACTURAS::CreaGrupo(const QString& titulo, FuenteDatos* fuente,
                                          std::initializer_list<std::pair<const char*, const char*>> campos) {
    auto* grupo = new QGroupBox(titulo);
    auto* g = new QGridLayout(grupo);
    int fila = 0;
    for (const auto& [nombre, texto] : campos) {
        g->addWidget(Etiqueta(grupo, QString::fromUtf8(texto)), fila, 0);
        TIBGet* e = Campo(grupo, fuente, QLatin1String(nombre), true);
        e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(e, fila, 1);
        ++fila;
    }
    g->setRowStretch(fila, 1);
    return grupo;
}

// Filled by the extra-data part (DatosExtraVentasPantalla) when the screen is set up.
QWidget* THALBARANESFACTURAS::CreaPaginaExtra() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TExtra"));
    return pagina;
}

// The receipts grid fills the page and follows SRecibos, which wraps FRecibosTesoreria.
QWidget* THALBARANESFACTURAS::CreaPaginaRecibos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TRecibos"));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    BRecibos = new TIBGridGet(pagina);
    BRecibos->setObjectName(QStringLiteral("BRecibos"));
    ColumnasVentas::CreaColumnasRecibos(*BRecibos);
    BRecibos->SetDataSource(SRecibos);
    l->addWidget(BRecibos);
    return pagina;
}

// Places two groups side by side with equal stretch, named GShipper and GConsignee. Their fields
// are bound to no data set. ExtrasNavieraExecute finds them through these group names and the
// E-prefixed field names and then sets their text.
QWidget* THALBARANESFACTURAS::CreaPaginaNaviera() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabNaviera"));
    auto* l = new QHBoxLayout(pagina);
    for (const char* quien : {"Shipper", "Consignee"}) {
        // The title pads the name with one space on each side, for example " Shipper ".
        QGroupBox* g = CreaGrupo(QStringLiteral(" %1 ").arg(QLatin1String(quien)), nullptr,
                                 {{"NOMBRE", "Nombre"},
                                  {"DIRECCION", "Dirección"},
                                  {"POBLACION", "C.P. Población"},
                                  {"PROVINCIA", "Provincia"},
                                  {"PAIS", "País"}});
        g->setObjectName(QStringLiteral("G") + QLatin1String(quien));
        l->addWidget(g, 1);
    }
    return pagina;
}
