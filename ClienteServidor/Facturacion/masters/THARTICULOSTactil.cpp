// The touch article page of the card: the fields a counter-sale article needs, its picture, and
// its own "Grabar".
#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/ReglasArticulos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

QStringList Numeros(int hasta, bool vacio) {
    QStringList l;
    if (vacio) l << QString();
    for (int i = 1; i <= hasta; ++i) l << QString::number(i);
    return l;
}

void Ancho(QWidget* w, int caracteres) { w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 14); }

}  // namespace

QWidget* THARTICULOS::CreaTactil() {
    TabArticulosTactil = new QWidget;
    TabArticulosTactil->setObjectName(QStringLiteral("TabArticulosTactil"));
    auto* h = new QHBoxLayout(TabArticulosTactil);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    int fila = 0;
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
    auto* tarifas = new QHBoxLayout;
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
    TOrdenPlato = Lista(TabArticulosTactil, "TOrdenPlato", "Estadistica", Numeros(8, true) << QStringLiteral("Si"));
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
    pon(QStringLiteral("Impr./St."), TImpresora);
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
    IArticuloTactil->setScaledContents(true);
    BGrabar = new TIBBoton(TabArticulosTactil);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    BGrabar->setMinimumSize(200, 50);
    derecha->addWidget(titulo);
    derecha->addWidget(IArticuloTactil);
    derecha->addStretch(1);
    derecha->addWidget(BGrabar);
    h->addLayout(derecha);

    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    TCodigo->OnExit = [this](QObject*) { TCodigoExit(); };
    return TabArticulosTactil;
}

void THARTICULOS::TCodigoExit() {
    if (!Editando()) return;
    const auto c = reglas_->SalidaCodigoTactil(TCodigo->text(), Articulos().state() == fb::DataSetState::Insert);
    if (c.Texto != TCodigo->text()) {
        TCodigo->setText(c.Texto);
        Articulos().fieldByName(QStringLiteral("CodigoArticulos")).setString(c.Texto);
    }
    if (c.Vuelve) TCodigo->setFocus(Qt::OtherFocusReason);
}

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
    }
    if (Tag == 1) {
        // The map shows the saved article again and the card stays open.
        const fb::Field* d = Articulos().active() ? Articulos().findField(QStringLiteral("Denominacion")) : nullptr;
        if (d) TextoNodo = d->asString();
        setResult(0);
        return;
    }
    accept();
}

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
