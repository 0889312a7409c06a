// The touch article page of the card: the fields a counter-sale article needs, its picture, and
// its own "Grabar".
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QGridLayout>
#include <QToolTip>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace {

// Returns the numbers "1" to hasta as text, with an empty entry in front when vacio is true. For
// example, Numeros(3, true) gives "", "1", "2", "3". If hasta is below 1, the list holds only the
// optional empty entry.
QStringList Numeros(int hasta, bool vacio) {
    QStringList l;
    if (vacio) l << QString();
    for (int i = 1; i <= hasta; ++i) l << QString::number(i);
    return l;
}

// Fixes the width at caracteres average characters plus 14 pixels for the frame.
void Ancho(QWidget* w, int caracteres) { w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 14); }

// The width is fixed only when ancho is positive; otherwise the button keeps its natural size.
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto, int ancho = 0) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    if (ancho > 0) b->setFixedWidth(ancho);
    return b;
}

// The balloon help of the touch fields: the field, its short name and what it means.
struct Ayuda {
    // The object name of the control this entry describes, which AyudaCampo compares against.
    const char* Campo;
    const char* Cabecera;
    const char* Texto;
};
// The help entries, searched by AyudaCampo in table order.
constexpr Ayuda kAyudas[] = {
    {"TAmpliacion", "Ampliación", "Texto que aparecera en el Ticket Impreso"},
    {"TSolapa", "Solapa", "Solapa en la cual aparece el Articulo"},
    {"TArticuloPadre", "Padre", "Subfamilia en la cual aparece el Articulo"},
    {"TReferencia", "Referencia", "Referencia del Proveedor si existiera"},
    {"TTarifa1", "PVP 1", "Precio venta 1 del Articulo"},
    {"TTarifa2", "PVP 2", "Precio venta 2 del Articulo"},
    {"TTarifa3", "PVP 3", "Precio venta 3 del Articulo"},
    {"TTarifa4", "PVP 4", "Precio venta 4 del Articulo"},
    {"TOrdenPlato", "Orden Plato", "Orden del Articulo en el Ticket Impreso\n9 Para Asignar Complemento"},
    {"TComplemento", "Complemento", "Tipo de Complemento Aplicable al Articulo"},
    {"TCocina", "Cocina", "Aparición en la Impresora de Cocina"},
    {"TIva", "Tipo Iva", "Tipo de Iva aplicable al Articulo"},
    {"TVisible", "Visible", "Visibilidad del Articulo en Ventas"},
    {"TObsoleto", "Obsoleto", "Anulación Total del Articulo en Ventas"},
    {"TCalidad", "Calidad", "Control de Calidad"},
};

}  // namespace

// Does a linear search of kAyudas for the object name, and the first match fills cabecera and
// texto from UTF-8, which keeps the accented words intact. If no entry matches, it returns false
// and leaves both outputs untouched.
bool THARTICULOS::AyudaCampo(const QString& campo, QString& cabecera, QString& texto) {
    for (const Ayuda& a : kAyudas) {
        if (campo != QLatin1String(a.Campo)) continue;
        cabecera = QString::fromUtf8(a.Cabecera);
        texto = QString::fromUtf8(a.Texto);
        return true;
    }
    return false;
}

// Builds the touch page with a left grid of captioned rows and a right column for the picture and
// the action buttons. The local fila counter is the next grid row, and every helper that adds a
// row advances it. At the end, the buttons and TCodigo's exit are wired to their handlers.
QWidget* THARTICULOS::CreaTactil() {
    TabArticulosTactil = new QWidget;
    TabArticulosTactil->setObjectName(QStringLiteral("TabArticulosTactil"));
    auto* h = new QHBoxLayout(TabArticulosTactil);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    int fila = 0;
    // Adds one caption and control row: the caption is right-aligned in column 0 and the control
    // left-aligned in column 1. A tooltip is set only when ayuda is not empty.
    const auto pon = [&](const QString& titulo, QWidget* control, const QString& ayuda = {}) {
        auto* l = new QLabel(titulo, TabArticulosTactil);
        l->setBuddy(control);
        if (!ayuda.isEmpty()) control->setToolTip(ayuda);
        g->addWidget(l, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(control, fila, 1, Qt::AlignLeft);
        ++fila;
    };
    TCodigo = Campo(TabArticulosTactil, QStringLiteral("TCodigo"), QStringLiteral("CodigoArticulos"));
    Ancho(TCodigo, 22);
    TDenominacion = Campo(TabArticulosTactil, QStringLiteral("TDenominacion"), QStringLiteral("Denominacion"));
    TDenominacion->setMinimumWidth(TDenominacion->fontMetrics().averageCharWidth() * 40);
    pon(QStringLiteral("Cód./Ref."), TCodigo);
    pon(QStringLiteral("Nombre"), TDenominacion);
    // Creates a data field bound to the named column and fixes its width in characters.
    const auto campo = [&](const char* nombre, const char* columna, int ancho) {
        auto* e = Campo(TabArticulosTactil, QLatin1String(nombre), QLatin1String(columna));
        Ancho(e, ancho);
        return e;
    };
    TReferencia = campo("TReferencia", "Referencia", 22);
    TSolapa = campo("TSolapa", "Familia", 22);
    TSolapaAux = campo("TSolapaAux", "Obs4", 22);
    TArticuloPadre = campo("TArticuloPadre", "TipoPro", 22);
    TAmpliacion = campo("TAmpliacion", "Ampliacion", 40);
    TReferencia->setToolTip(QStringLiteral("Referencia del Proveedor si existiera"));
    TAmpliacion->setToolTip(QStringLiteral("Texto que aparecera en el Ticket Impreso"));
    SBSolapas = Boton(TabArticulosTactil, "SBSolapas", QStringLiteral("..."), 30);
    SpeedButton1 = Boton(TabArticulosTactil, "SpeedButton1", QStringLiteral("X"), 30);
    SpeedButton4 = Boton(TabArticulosTactil, "SpeedButton4", QStringLiteral("..."), 30);
    SBArticuloPadre = Boton(TabArticulosTactil, "SBArticuloPadre", QStringLiteral("..."), 30);
    SpeedButton3 = Boton(TabArticulosTactil, "SpeedButton3", QStringLiteral("X"), 30);
    // A row of a field with its buttons (and a second caption and field).
    const auto fila2 = [&](const QString& titulo, QWidget* control, std::initializer_list<QWidget*> resto,
                           const QString& ayuda) {
        auto* l = new QLabel(titulo, TabArticulosTactil);
        l->setBuddy(control);
        control->setToolTip(ayuda);
        auto* h2 = new QHBoxLayout;
        h2->setSpacing(4);
        h2->addWidget(control);
        for (QWidget* w : resto) h2->addWidget(w);
        h2->addStretch(1);
        g->addWidget(l, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addLayout(h2, fila++, 1);
    };
    pon(QStringLiteral("Referen."), TReferencia);
    auto* lAux = new QLabel(QStringLiteral("Aux."), TabArticulosTactil);
    lAux->setBuddy(TSolapaAux);
    fila2(QStringLiteral("Solapa"), TSolapa, {SBSolapas, SpeedButton1, lAux, TSolapaAux, SpeedButton4},
          QStringLiteral("Solapa en la cual aparece el Articulo"));
    fila2(QStringLiteral("Padre"), TArticuloPadre, {SBArticuloPadre, SpeedButton3},
          QStringLiteral("Subfamilia en la cual aparece el Articulo"));
    pon(QStringLiteral("Impres."), TAmpliacion);
    auto* tarifas = new QHBoxLayout;
    // Creates price fields TTarifa1 to TTarifa4, bound to columns Tarifa1 to Tarifa4, and collects
    // them in TTarifas in that order. They share one row whose caption is tied to the first field.
    for (int i = 1; i <= 4; ++i) {
        auto* t = Campo(TabArticulosTactil, QStringLiteral("TTarifa%1").arg(i), QStringLiteral("Tarifa%1").arg(i));
        t->setToolTip(QStringLiteral("Precio venta %1 del Articulo").arg(i));
        Ancho(t, 10);
        TTarifas << t;
        tarifas->addWidget(t);
    }
    tarifas->addStretch(1);
    auto* lt = new QLabel(QStringLiteral("T.1/2/3/4"), TabArticulosTactil);
    lt->setBuddy(TTarifas.first());
    g->addWidget(lt, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(tarifas, fila++, 1);

    TIva = Lista(TabArticulosTactil, "TIva", "Iva", {});
    TVisible = Lista(TabArticulosTactil, "TVisible", "Visible", {QStringLiteral("Si"), QStringLiteral("No")});
    TObsoleto = Lista(TabArticulosTactil, "TObsoleto", "Obsoleto", {QStringLiteral("No"), QStringLiteral("Si")});
    TCocina = Lista(TabArticulosTactil, "TCocina", "Caduca", {QStringLiteral("No"), QStringLiteral("Si")});
    TCalidad = Lista(TabArticulosTactil, "TCalidad", "Calidad", {QStringLiteral("No"), QStringLiteral("Si")});
    // The items are empty, then "1" to "8", then "Si", which makes ten entries.
    TOrdenPlato = Lista(TabArticulosTactil, "TOrdenPlato", "Estadistica", Numeros(8, true) << QStringLiteral("Si"));
    // The items are empty, then "1" to "9".
    TComplemento = Lista(TabArticulosTactil, "TComplemento", "Aduana", Numeros(9, true));
    TProducto = Lista(TabArticulosTactil, "TProducto", "Producto",
                      {QStringLiteral("No"), QStringLiteral("Si"), QStringLiteral("Ad")});
    TImpresora = Lista(TabArticulosTactil, "TImpresora", "Metros", Numeros(9, true));
    for (auto* c : {TIva, TVisible, TObsoleto, TCocina, TCalidad, TOrdenPlato, TComplemento, TProducto, TImpresora})
        Ancho(c, 6);
    pon(QStringLiteral("% IVA"), TIva, QStringLiteral("Tipo de Iva aplicable al Articulo"));
    pon(QStringLiteral("Vis/Obs"), TVisible, QStringLiteral("Visibilidad del Articulo en Ventas"));
    pon(QStringLiteral("Obsoleto"), TObsoleto, QStringLiteral("Anulación Total del Articulo en Ventas"));
    pon(QStringLiteral("Cocina"), TCocina, QStringLiteral("Aparición en la Impresora de Cocina"));
    pon(QStringLiteral("Calidad"), TCalidad, QStringLiteral("Control de Calidad"));
    pon(QStringLiteral("Orden/Comp."), TOrdenPlato,
        QStringLiteral("Orden del Articulo en el Ticket Impreso\n9 Para Asignar Complemento"));
    pon(QStringLiteral("Complemento"), TComplemento, QStringLiteral("Tipo de Complemento Aplicable al Articulo"));
    pon(QStringLiteral("Combind./Aditivo"), TProducto);
    // Unlike the other fields, this one takes UnidadesA from SStocks.
    TActuales = Campo(TabArticulosTactil, QStringLiteral("TActuales"), QStringLiteral("UnidadesA"), SStocks, true);
    Ancho(TActuales, 12);
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(TImpresora);
    auto* lActuales = new QLabel(QStringLiteral("UnidadesA"), TabArticulosTactil);
    lActuales->setBuddy(TActuales);
    impresora->addWidget(lActuales);
    impresora->addWidget(TActuales);
    impresora->addStretch(1);
    auto* lImpresora = new QLabel(QStringLiteral("Impr./St."), TabArticulosTactil);
    lImpresora->setBuddy(TImpresora);
    g->addWidget(lImpresora, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(impresora, fila++, 1);
    // A stretching empty row after the last one keeps the rows packed at the top.
    g->setRowStretch(fila, 1);
    g->setColumnStretch(1, 1);
    h->addLayout(g, 1);

    auto* derecha = new QVBoxLayout;
    auto* titulo = new QLabel(QStringLiteral(" Imagen ( Doble Click ) "), TabArticulosTactil);
    IArticuloTactil = new QLabel(TabArticulosTactil);
    IArticuloTactil->setObjectName(QStringLiteral("IArticuloTactil"));
    IArticuloTactil->setFrameShape(QFrame::Box);
    IArticuloTactil->setFixedSize(200, 200);
    IArticuloTactil->setAlignment(Qt::AlignCenter);
    // Scaled contents stretch any picture to fill the 200 by 200 box, without keeping its aspect
    // ratio.
    IArticuloTactil->setScaledContents(true);
    BGrabar = Boton(TabArticulosTactil, "BGrabar", QStringLiteral("Grabar"));
    BGrabar->setMinimumSize(200, 50);
    BCancelar = Boton(TabArticulosTactil, "BCancelar", QStringLiteral("Cerrar"));
    BCancelar->setMinimumSize(200, 40);
    BAyuda = Boton(TabArticulosTactil, "BAyuda", QStringLiteral("Ayuda"));
    BAyuda->setFocusPolicy(Qt::NoFocus);  // the help is for the field that has the focus
    BSuprimeFoto = Boton(TabArticulosTactil, "BSuprimeFoto", QStringLiteral("Borra Foto"));
    BColor = Boton(TabArticulosTactil, "BColor", QStringLiteral("Colorea"));
    derecha->addWidget(titulo);
    derecha->addWidget(IArticuloTactil);
    auto* fotos = new QHBoxLayout;
    fotos->addWidget(BSuprimeFoto);
    fotos->addWidget(BColor);
    derecha->addLayout(fotos);
    derecha->addStretch(1);
    derecha->addWidget(BAyuda);
    derecha->addWidget(BCancelar);
    derecha->addWidget(BGrabar);
    h->addLayout(derecha);

    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    connect(BCancelar, &QPushButton::clicked, this, [this] { BCancelarClick(); });
    connect(BAyuda, &QPushButton::clicked, this, [this] { BAyudaClick(); });
    connect(BSuprimeFoto, &QPushButton::clicked, this, [this] { BSuprimeFotoClick(); });
    connect(BColor, &QPushButton::clicked, this, [this] { BColorClick(); });
    connect(SBSolapas, &QPushButton::clicked, this, [this] { SBSolapasClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SBArticuloPadre, &QPushButton::clicked, this, [this] { SBArticuloPadreClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // Runs the code rules when focus leaves the code field.
    TCodigo->OnExit = [this](QObject*) { TCodigoExit(); };
    return TabArticulosTactil;
}

// Runs only while editing. The rules receive the typed code and whether the article is new, and
// return the code to keep plus whether focus should go back. If the code changed, both the editor
// and the CodigoArticulos field are updated, so they cannot disagree.
void THARTICULOS::TCodigoExit() {
    if (!Editando()) return;
    const auto c = reglas_->SalidaCodigoTactil(TCodigo->text(), Articulos().state() == fb::DataSetState::Insert);
    if (c.Texto != TCodigo->text()) {
        TCodigo->setText(c.Texto);
        Articulos().fieldByName(QStringLiteral("CodigoArticulos")).setString(c.Texto);
    }
    if (c.Vuelve) TCodigo->setFocus(Qt::OtherFocusReason);
}

// While editing, it gathers the current combo texts, the units and price parsed from EUnidadesI
// and EPrecioI, and the shown picture encoded as JPG into t.Foto. If encoding fails, the article
// is saved without a picture. If the rules do not return Grabado, focus moves to the rejected
// field and the card stays as it is. After a save, or when not editing, Tag 1 returns to the map;
// any other Tag closes the dialog as accepted.
void THARTICULOS::BGrabarClick() {
    if (Editando()) {
        SeleccionTactil t;
        t.Iva = TIva->currentText();
        t.Obsoleto = TObsoleto->currentText();
        t.Visible = TVisible->currentText();
        t.Producto = TProducto->currentText();
        t.UnidadesI = TIBFunciones::TextoToReal(EUnidadesI->text());
        t.PrecioI = TIBFunciones::TextoToReal(EPrecioI->text());
        const QPixmap foto = IArticuloTactil->pixmap();
        if (!foto.isNull()) {
            // The buffer writes straight into t.Foto, so the encoded bytes end up in the selection
            // passed to GrabaTactil.
            QBuffer b(&t.Foto);
            b.open(QIODevice::WriteOnly);
            if (!foto.save(&b, "JPG")) {
                qCWarning(lcMaestros) << "La imagen del artículo no se pudo convertir; se graba sin ella";
                t.Foto.clear();
            }
        }
        if (reglas_->GrabaTactil(t) != ReglasArticulos::Resultado::Grabado) {
            FocoRechazo(true);
            return;
        }
        fotoTactilPendiente_ = false;
    }
    if (Tag == 1) {
        // The map shows the saved article again and the card stays open.
        const fb::Field* d = Articulos().active() ? Articulos().findField(QStringLiteral("Denominacion")) : nullptr;
        if (d) TextoNodo = d->asString();
        VuelveAlMapa();
        return;
    }
    accept();
}

// Turns the rule's rejected field into a focus target. tactil chooses between the touch-page and
// main-page editors for the code and the denomination. A supplier or combination rejection opens
// the general page instead, and only the supplier case also focuses a field, EProveedor1.
void THARTICULOS::FocoRechazo(bool tactil) {
    switch (reglas_->Rechazo()) {
        case ReglasArticulos::Foco::Ninguno: break;
        case ReglasArticulos::Foco::Codigo: (tactil ? TCodigo : ECodigo)->setFocus(Qt::OtherFocusReason); break;
        case ReglasArticulos::Foco::Denominacion:
            (tactil ? TDenominacion : EDenominacion)->setFocus(Qt::OtherFocusReason);
            break;
        case ReglasArticulos::Foco::Proveedor1: Pagina(TGenerales, EProveedor1); break;
        case ReglasArticulos::Foco::Combinacion: Pagina(TGenerales, nullptr); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs and parents

bool THARTICULOS::EligeSolapa(int tag, const QString& texto, const QString& situaArticulo) {
    // Hands the current text to the tab form through DMFactu().TextoResultado, then opens
    // THSOLAPAS modally. The choice comes back in the same data-module fields, which the callers
    // read afterwards. It returns true only when the form is accepted.
    TDMFactu& dm = DMFactu();
    dm.TextoResultado = texto;
    // Configures the form before it is shown. If the form cannot position itself on the article,
    // that is only logged and the choice goes ahead unpositioned.
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THSOLAPAS"), this, [&](QDialog& f) {
        AjustesFicha::Propiedad(f, "Tag", tag);
        AjustesFicha::Invoca(f, "MuestraSeleccion");
        if (!situaArticulo.isEmpty() &&
            !QMetaObject::invokeMethod(&f, "SituaArticulo", Qt::DirectConnection, Q_ARG(QString, situaArticulo)))
            qCWarning(lcMaestros, "La ficha de solapas no sitúa artículos: se sigue sin situar");
        // Only the choice asked for can end it.
        AjustesFicha::Habilita(f, tag == 0 ? QStringLiteral("SBValidaPadre") : QStringLiteral("SBValidaSolapa"), false);
    });
    return r == QDialog::Accepted;
}

// Does nothing while a parent is set, since choosing a parent already writes Familia. It also does
// nothing when not editing. When the form is accepted, the chosen text goes into Familia.
void THARTICULOS::SBSolapasClick() {
    if (!TArticuloPadre->text().isEmpty() || !Editando()) return;
    if (EligeSolapa(0, TSolapa->text(), QString())) PonValor(QStringLiteral("Familia"), DMFactu().TextoResultado);
}

// Uses the same rule as the main tab button, but writes the chosen text into the auxiliary column
// Obs4.
void THARTICULOS::SpeedButton4Click() {
    if (!TArticuloPadre->text().isEmpty() || !Editando()) return;
    if (EligeSolapa(0, TSolapaAux->text(), QString())) PonValor(QStringLiteral("Obs4"), DMFactu().TextoResultado);
}

// Opens the form in mode 1, positioned on the current tab. When it is accepted, TipoPro takes the
// chosen code and Familia the chosen text.
void THARTICULOS::SBArticuloPadreClick() {
    if (!Editando()) return;
    if (!EligeSolapa(1, TArticuloPadre->text(), TSolapa->text())) return;
    TDMFactu& dm = DMFactu();
    PonValor(QStringLiteral("TipoPro"), dm.CodigoBusqueda);
    PonValor(QStringLiteral("Familia"), dm.TextoResultado);
}

// Searches with type 2 for the field's previous text, cut to 20 characters. Nothing happens if
// BuscaGeneral is unset or finds nothing. TipoFichero is saved and restored, so the search leaves
// it as it was.
void THARTICULOS::TArticuloPadreBusca() {
    if (!Editando()) return;
    const int tipoFichero = TipoFichero;
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    p.CodigoBusqueda = TArticuloPadre->Textant.left(20);
    if (const auto r = BuscaGeneral ? BuscaGeneral(p) : std::nullopt) {
        const QString codigo = r->CodigoBusqueda;
        PonValor(QStringLiteral("TipoPro"), codigo);
        PonValor(QStringLiteral("Familia"), reglas_->DenominacionArticulo(codigo));
    }
    TipoFichero = tipoFichero;
}

// Clears the tab; unlike the pick buttons, this works even when not editing.
void THARTICULOS::SpeedButton1Click() { PonValor(QStringLiteral("Familia"), QString()); }

void THARTICULOS::SpeedButton3Click() { PonValor(QStringLiteral("TipoPro"), QString()); }

// Shows, for three seconds just below the focused field, the help entry matching its object name.
// The text is HTML-escaped, and its line breaks become <br>. Nothing appears if no widget has
// focus or the field has no entry.
void THARTICULOS::BAyudaClick() {
    QWidget* foco = QApplication::focusWidget();
    QString cabecera, texto;
    if (!foco || !AyudaCampo(foco->objectName(), cabecera, texto)) return;
    QToolTip::showText(foco->mapToGlobal(QPoint(0, foco->height())),
                       QStringLiteral("<b>%1</b><br>%2").arg(cabecera.toHtmlEscaped(),
                                                             texto.toHtmlEscaped().replace(QLatin1Char('\n'),
                                                                                           QStringLiteral("<br>"))),
                       foco, QRect(), 3000);
}

// With Tag 1 it returns to the map and the card stays open; otherwise it closes the dialog as
// rejected.
void THARTICULOS::BCancelarClick() {
    if (Tag == 1) {
        VuelveAlMapa();
        return;
    }
    reject();
}

// Hides five hospitality controls together with every label on the touch page whose buddy is one
// of them. It then selects index 1 of TCocina, which is "Si" in its No/Si list, even though the
// combo is hidden.
void THARTICULOS::OcultaCamposHosteleria() {
    for (QWidget* w : std::initializer_list<QWidget*>{TComplemento, TCocina, TOrdenPlato, TCalidad, TProducto}) {
        w->hide();
        for (QLabel* l : TabArticulosTactil->findChildren<QLabel*>())
            if (l->buddy() == w) l->hide();
    }
    TCocina->setCurrentIndex(1);
}
