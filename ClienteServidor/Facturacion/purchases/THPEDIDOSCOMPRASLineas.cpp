// The purchase-order screen's line entry: the current header's lines in the line grid, the checks
// of each typed column (article by code, bar code or reference, units by the article's factors,
// tariff, history and text prices, VAT), the save of the typed line, the insert between lines and
// the article's pending quantities under the grid. Every read and save goes through
// LineasPedidosCompras; a refused column keeps what was typed in its cell.
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/ExtractosCompras.h"
#include "ClienteServidor/Facturacion/purchases/FichasAltaCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/CompletaCodigo.h"

namespace {

bool Si(const QString& t) { return t.trimmed() == QLatin1String("Si"); }
QString Cifra(double v) { return v == 0 ? QString() : fb::formatNumber(v, QStringLiteral("###,###,##0.00##")); }
QString Cantidad(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.00")); }

// The text columns of a line, by grid field.
QString* TextoDe(TLineaPedidoCompras& l, const QString& c) {
    static const std::pair<const char*, QString TLineaPedidoCompras::*> textos[] = {
        {"ARTICULO", &TLineaPedidoCompras::Articulo},
        {"DENOMINACION", &TLineaPedidoCompras::Denominacion},
        {"TEXTO", &TLineaPedidoCompras::Texto},
        {"REFMULTICODIGO", &TLineaPedidoCompras::RefMultiCodigo},
        {"DENMULTICODIGO", &TLineaPedidoCompras::DenMultiCodigo},
        {"VARIOSA", &TLineaPedidoCompras::VariosA},
        {"VARIOSB", &TLineaPedidoCompras::VariosB},
        {"TONO", &TLineaPedidoCompras::Tono},
        {"CALIBRE", &TLineaPedidoCompras::Calibre},
        {"PARADA", &TLineaPedidoCompras::Parada},
        {"FACTOR", &TLineaPedidoCompras::Factor},
        {"TARIFA", &TLineaPedidoCompras::Tarifa},
        {"TIPOIVA", &TLineaPedidoCompras::TipoIva}};
    for (const auto& [n, m] : textos)
        if (c == QLatin1String(n)) return &(l.*m);
    return nullptr;
}

// The number columns of a line, by grid field.
double* NumeroDe(TLineaPedidoCompras& l, const QString& c) {
    static const std::pair<const char*, double TLineaPedidoCompras::*> numeros[] = {
        {"UNIDADES", &TLineaPedidoCompras::Unidades},
        {"PEDIDAS", &TLineaPedidoCompras::Pedidas},
        {"SERVIDAS", &TLineaPedidoCompras::Servidas},
        {"METROSCUADRADOS", &TLineaPedidoCompras::MetrosCuadrados},
        {"PIEZAS", &TLineaPedidoCompras::Piezas},
        {"CAJAS", &TLineaPedidoCompras::Cajas},
        {"PALETS", &TLineaPedidoCompras::Palets},
        {"PESO", &TLineaPedidoCompras::Peso},
        {"PRECIO", &TLineaPedidoCompras::Precio},
        {"DESCUENTO", &TLineaPedidoCompras::Descuento},
        {"IVA", &TLineaPedidoCompras::Iva},
        {"IMPORTE", &TLineaPedidoCompras::Importe},
        {"CUOTAIVA", &TLineaPedidoCompras::CuotaIva},
        {"TOTAL", &TLineaPedidoCompras::Total},
        {"TOTALUNIDADES", &TLineaPedidoCompras::TotalUnidades}};
    for (const auto& [n, m] : numeros)
        if (c == QLatin1String(n)) return &(l.*m);
    static const char* const cantidades[4] = {"CANTIDAD", "UNIDADESA", "UNIDADESB", "UNIDADESC"};
    for (int k = 0; k < 4; ++k)
        if (c == QLatin1String(cantidades[k])) return &l.Cantidades[k];
    for (int k = 0; k < 5; ++k)
        if (c == QStringLiteral("DTOCASCADA%1").arg(k + 1)) return &l.DtoCascada[k];
    return nullptr;
}

// What a cell shows of the line.
QString TextoCelda(const TLineaPedidoCompras& l, const QString& c) {
    auto& m = const_cast<TLineaPedidoCompras&>(l);
    if (const QString* t = TextoDe(m, c)) return *t;
    if (const double* n = NumeroDe(m, c)) return Cifra(*n);
    if (c == QLatin1String("CENTROCOSTE")) return l.CentroCoste == 0 ? QString() : QString::number(l.CentroCoste);
    return {};
}

// A number as typed with the decimal comma and, optionally, the thousands point; false for
// anything else, which would otherwise be taken silently as another number.
bool LeeNumero(const QString& Texto, double& Valor) {
    const QString t = Texto.trimmed();
    if (t.isEmpty()) {
        Valor = 0;
        return true;
    }
    static const QRegularExpression forma(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d*)?$|^-?,\\d+$"));
    if (!forma.match(t).hasMatch()) return false;
    Valor = FuncionesTexto::TextoToReal(t);
    return true;
}

// Columns the user never types: worked out by the line's amounts.
bool Calculada(const QString& c) {
    return c == QLatin1String("IMPORTE") || c == QLatin1String("CUOTAIVA") || c == QLatin1String("TOTAL") ||
           c == QLatin1String("TOTALUNIDADES");
}

// The cell's editor or its committed text stays as it is while the grid is filled.
class SinSenales {
public:
    explicit SinSenales(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~SinSenales() { b_ = antes_; }
    SinSenales(const SinSenales&) = delete;
    SinSenales& operator=(const SinSenales&) = delete;

private:
    bool& b_;
    bool antes_;
};

// Enter on the line grid, with no cell editor open, saves the line typed: the frame leaves the
// lines' keys to the line entry.
class TeclasLineas : public QObject {
public:
    TeclasLineas(QTableWidget* Rejilla, std::function<bool()> Graba)
        : QObject(Rejilla), rejilla_(Rejilla), graba_(std::move(Graba)) {}

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override {
        if (Objeto != rejilla_ || e->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        for (const QWidget* editor : rejilla_->viewport()->findChildren<QWidget*>())
            if (editor->isVisible() &&
                (qobject_cast<const QLineEdit*>(editor) || qobject_cast<const QComboBox*>(editor)))
                return false;
        return graba_();
    }

private:
    QTableWidget* rejilla_;
    std::function<bool()> graba_;
};

// A cell editor of the line grid whose keys the line entry sees first.
class EditorLinea : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // A typed character; true when the line entry used it.
    std::function<bool(QLineEdit&, QChar)> Tecla;
    // Entering the column puts the caret after the text and a blank (Right, then Space), so that
    // what is typed goes on after the text instead of replacing it.
    bool AlFinal = false;
    void PonAlFinal() {
        if (!AlFinal) return;
        AlFinal = false;
        deselect();
        end(false);
        insert(QStringLiteral(" "));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The key that opened the editor comes before the queued step: the caret moves first.
        PonAlFinal();
        const QString t = e->text();
        if (Tecla && t.size() == 1 && Tecla(*this, t.front())) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// The editors of the columns with their own keys (article code, text).
class DelegadoLinea : public QStyledItemDelegate {
public:
    DelegadoLinea(std::function<void(EditorLinea&, int Fila)> Prepara, QObject* padre)
        : QStyledItemDelegate(padre), prepara_(std::move(Prepara)) {}
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* e = new EditorLinea(padre);
        e->setFrame(false);
        prepara_(*e, i.row());
        return e;
    }

private:
    std::function<void(EditorLinea&, int)> prepara_;
};

// An integer colour as the options keep it (blue, green, red from the high byte down); nothing
// for 0, a negative or anything that is not a number.
QColor ColorOpcion(const QString& Texto) {
    bool ok = false;
    const qlonglong v = Texto.trimmed().toLongLong(&ok);
    if (!ok || v <= 0 || v > 0xFFFFFF) return {};
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

void THPEDIDOSCOMPRAS::ConectaLineas() {
    if (lineasConectadas_ || !BLinPedidosCompras) return;
    lineasConectadas_ = true;
    connect(BLinPedidosCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (cargandoLineas_ || !i) return;
        const QStringList& k = CamposLineas();
        if (i->column() < 0 || i->column() >= k.size()) return;
        ValidaCampoLinea(i->row(), k[i->column()]);
    });
    connect(BLinPedidosCompras, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior) {
        if (cargandoLineas_ || fila == anterior) return;
        // The line typed is saved before the cursor leaves its row; refused, it stays there.
        if (LineaPendiente && anterior == filaLineaTecleada_) {
            const double destino = LineaDeFila(fila) ? LineaDeFila(fila)->Primario : -1;
            if (!GrabaLineaActual()) {
                SinSenales s(cargandoLineas_);
                BLinPedidosCompras->setCurrentCell(anterior, std::max(BLinPedidosCompras->currentColumn(), 0));
                return;
            }
            // On to the row the user went to, now that the rows are read again.
            for (size_t i = 0; destino > 0 && i < lineas_.size(); ++i)
                if (lineas_[i].Primario == destino) BLinPedidosCompras->setCurrentCell(int(i), 0);
        }
        MuestraStockArticulo();
    });
    BLinPedidosCompras->installEventFilter(new TeclasLineas(BLinPedidosCompras, [this] {
        if (!LineaPendiente) return false;
        GrabaLineaActual();
        return true;
    }));
    BorraLinea = [this] { BorraLineaActual(); };
    PreparaPortapapeles();
    const auto codigo = [this](EditorLinea& e, int fila) {
        e.Tecla = [this, fila](QLineEdit& ed, QChar t) { return CompletaArticulo(fila, ed, t); };
    };
    const auto texto = [this](EditorLinea& e, int fila) {
        const TLineaPedidoCompras* l = LineaDeFila(fila);
        if (!l || !Si(TAp().Denominaciones.texto()) || l->Texto.trimmed().isEmpty()) return;
        e.AlFinal = true;
        // Opened by F2 or a double click: no key comes to move the caret.
        QTimer::singleShot(0, &e, [&e] { e.PonAlFinal(); });
    };
    BLinPedidosCompras->setItemDelegateForColumn(ColumnaLinea(QStringLiteral("ARTICULO")),
                                                 new DelegadoLinea(codigo, this));
    BLinPedidosCompras->setItemDelegateForColumn(ColumnaLinea(QStringLiteral("TEXTO")), new DelegadoLinea(texto, this));
    // Entering a grid from elsewhere on this screen; not back from its own cell editor, nor from a
    // box or another window (a box shown on entry would otherwise bring it back for ever).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (!antes || !ahora || antes->window() != window()) return;
        if (ahora == BLinPedidosCompras && !BLinPedidosCompras->isAncestorOf(antes))
            BLinPedidosComprasEnter();
        else if (ahora == BCabPedidosCompras && !BCabPedidosCompras->isAncestorOf(antes))
            MuestraStockArticulo();
    });
}

void THPEDIDOSCOMPRAS::FilaLineaVacia(int Fila, bool Nueva) {
    BLinPedidosCompras->insertRow(Fila);
    const QStringList& k = CamposLineas();
    for (int c = 0; c < BLinPedidosCompras->columnCount(); ++c) {
        auto* i = new QTableWidgetItem;
        const QString campo = c < k.size() ? k[c] : QString();
        // The ordered and served units are typed only on a line already saved.
        const bool soloLectura = Calculada(campo) || campo.isEmpty() ||
                                 (Nueva && (campo == QLatin1String("PEDIDAS") || campo == QLatin1String("SERVIDAS")));
        if (soloLectura) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        BLinPedidosCompras->setItem(Fila, c, i);
    }
}

void THPEDIDOSCOMPRAS::CargaLineas() {
    if (!BLinPedidosCompras) return;
    ConectaLineas();
    const double documento = DocumentoActual();
    // Read before the grid is touched: a failed read leaves it as it was.
    std::vector<TLineaPedidoCompras> leidas;
    if (documento > 0) leidas = LineasPedidosCompras::DelPrograma().Lee(documento);
    {
        SinSenales s(cargandoLineas_);
        BLinPedidosCompras->setRowCount(0);
        lineas_ = std::move(leidas);
        for (size_t i = 0; i < lineas_.size(); ++i) {
            FilaLineaVacia(int(i), false);
            MuestraLinea(int(i));
        }
        if (documento > 0 && !Filtrado()) {
            TLineaPedidoCompras nueva;
            nueva.Documento = documento;
            lineas_.push_back(nueva);
            FilaLineaVacia(int(lineas_.size()) - 1, true);
        }
        documentoLineas_ = documento;
        filaLineaTecleada_ = filaArticuloRechazado_ = -1;
        insertaAntes_ = 0;
        articuloLinea_.reset();
        LineaPendiente = false;
    }
    MuestraStockArticulo();
}

QString THPEDIDOSCOMPRAS::CeldaLinea(int Fila, const QString& Campo) const {
    const int c = ColumnaLinea(Campo);
    const QTableWidgetItem* i = c >= 0 && Fila >= 0 ? BLinPedidosCompras->item(Fila, c) : nullptr;
    return i ? i->text().trimmed() : QString();
}

void THPEDIDOSCOMPRAS::MuestraLinea(int Fila, const TLineaPedidoCompras* Antes, const QString& Tecleado) {
    if (Fila < 0 || size_t(Fila) >= lineas_.size()) return;
    SinSenales s(cargandoLineas_);
    const QStringList& k = CamposLineas();
    const TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    for (int c = 0; c < k.size() && c < BLinPedidosCompras->columnCount(); ++c) {
        QTableWidgetItem* i = BLinPedidosCompras->item(Fila, c);
        if (!i) continue;
        const QString t = TextoCelda(l, k[c]);
        // Only what the check changed, and the cell typed: a cell refused before keeps its text.
        if (Antes && k[c] != Tecleado && TextoCelda(*Antes, k[c]) == t) continue;
        if (i->text() != t) i->setText(t);
    }
    PintaLinea(Fila);
}

void THPEDIDOSCOMPRAS::PintaLinea(int Fila) {
    const TLineaPedidoCompras* l = LineaDeFila(Fila);
    if (!l) return;
    SinSenales s(cargandoLineas_);
    const QString opcion = OpCompras().ColorLC.texto().trimmed();
    const bool escrita = l->Primario != 0 || !l->Articulo.trimmed().isEmpty() || !l->Texto.trimmed().isEmpty() ||
                         !l->Denominacion.trimmed().isEmpty();
    const bool texto = !opcion.isEmpty() && escrita && l->Unidades == 0;
    const QColor fondo = texto ? ColorOpcion(opcion) : QColor();
    for (int c = 0; c < BLinPedidosCompras->columnCount(); ++c) {
        QTableWidgetItem* i = BLinPedidosCompras->item(Fila, c);
        if (!i) continue;
        i->setData(Qt::ForegroundRole, texto ? QVariant(QColor(Qt::black)) : QVariant());
        i->setData(Qt::BackgroundRole, fondo.isValid() ? QVariant(fondo) : QVariant());
    }
}

const TLineaPedidoCompras* THPEDIDOSCOMPRAS::LineaDeFila(int Fila) const {
    return Fila >= 0 && size_t(Fila) < lineas_.size() ? &lineas_[size_t(Fila)] : nullptr;
}

bool THPEDIDOSCOMPRAS::EsPresupuestoLineas() const {
    // A header with no order number is a quote: its lines' units are not pending to receive.
    return CabeceraActual().Pedido.trimmed().isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Column checks

bool THPEDIDOSCOMPRAS::LeeCeldaLinea(int Fila, const QString& Campo) {
    TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    const QString texto = CeldaLinea(Fila, Campo);
    if (QString* t = TextoDe(l, Campo)) {
        *t = texto;
        return true;
    }
    if (double* n = NumeroDe(l, Campo)) {
        double v = 0;
        if (!LeeNumero(texto, v)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("'%1' no es un número válido").arg(texto));
            return false;
        }
        *n = v;
        return true;
    }
    if (Campo == QLatin1String("CENTROCOSTE")) {
        double v = 0;
        if (!LeeNumero(texto, v) || v != static_cast<qint32>(v)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Centro Coste No Valido"));
            return false;
        }
        l.CentroCoste = static_cast<qint32>(v);
    }
    return true;
}

bool THPEDIDOSCOMPRAS::ValidaCampoLinea(int Fila, const QString& CampoTecleado) {
    if (Fila < 0 || size_t(Fila) >= lineas_.size() || documentoLineas_ <= 0) return false;
    const QString Campo = CampoTecleado.toUpper();
    // A new row typed: the article it had is the one the checks compare with.
    if (!LineaPendiente || filaLineaTecleada_ != Fila) {
        articuloAnterior_ = lineas_[size_t(Fila)].Articulo;
        if (filaLineaTecleada_ != Fila) articuloLinea_.reset();
    }
    LineaPendiente = true;
    filaLineaTecleada_ = Fila;
    const TLineaPedidoCompras antes = lineas_[size_t(Fila)];
    const bool aceptada = shell::EjecutaComando(lcCompras, "ValidaCampoLinea", [&] {
        if (!LeeCeldaLinea(Fila, Campo)) return false;
        LineasPedidosCompras s = LineasPedidosCompras::DelPrograma();
        TLineaPedidoCompras& l = lineas_[size_t(Fila)];
        const bool insertando = l.Primario == 0;
        const QString factor = l.Factor.trimmed();
        if (Campo == QLatin1String("ARTICULO")) {
            if (!ValidaArticuloLinea(Fila)) return false;
        } else if (Campo == QLatin1String("FACTOR")) {
            if (factor == QLatin1String("Cajas") || factor == QLatin1String("Palets"))
                if (const TArticuloPedidoCompras* a = ArticuloDeLinea(l))
                    LineasPedidosCompras::ConvierteCajasPalets(l, a->Factores);
        } else if (Campo == QLatin1String("METROSCUADRADOS")) {
            if (factor == QLatin1String("Mts.")) {
                const TArticuloPedidoCompras* a = ArticuloDeLinea(l);
                LineasPedidosCompras::ConvierteMetros(l, a ? a->Factores : ReglasCompras::TFactoresArticulo{},
                                                      insertando);
            }
        } else if (Campo == QLatin1String("PIEZAS")) {
            if (factor == QLatin1String("Pzs.")) {
                const TArticuloPedidoCompras* a = ArticuloDeLinea(l);
                LineasPedidosCompras::ConviertePiezas(l, a ? a->Factores : ReglasCompras::TFactoresArticulo{},
                                                      insertando);
            }
        } else if (Campo == QLatin1String("REFMULTICODIGO")) {
            if (l.RefMultiCodigo.isEmpty() && BuscaLinea) {
                PeticionBusqueda p;
                p.TipoBusqueda = 45;
                p.FiltroArticuloBusqueda = l.Articulo.left(20);
                if (const auto r = BuscaLinea(p)) {
                    l.RefMultiCodigo = QString(r->ReferenciaBusqueda);
                    l.DenMultiCodigo = QString(r->DescripcionBusqueda);
                }
            }
        } else if (Campo == QLatin1String("TARIFA")) {
            if (const TArticuloPedidoCompras* a = ArticuloDeLinea(l))
                LineasPedidosCompras::AplicaTarifa(l, *a, l.Tarifa);
        } else if (Campo == QLatin1String("PRECIO")) {
            PrecioDesdeExtracto(Fila);
        } else if (Campo == QLatin1String("TEXTO")) {
            TextoLinea(Fila);
        } else if (Campo == QLatin1String("CENTROCOSTE")) {
            if (l.CentroCoste == 0 && !CeldaLinea(Fila, Campo).isEmpty() && BuscaLinea) {
                PeticionBusqueda p;
                p.TipoBusqueda = 20;
                if (const auto r = BuscaLinea(p)) l.CentroCoste = r->EnteroBusqueda;
            }
            if (l.CentroCoste != 0 &&
                !DocumentosCompras::DelPrograma().CodigoValido(DocumentosCompras::CodigoCabecera::CentroCoste,
                                                               l.CentroCoste)) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Centro Coste No Valido"));
                return false;
            }
        } else if (Campo == QLatin1String("IVA")) {
            const std::optional<QString> tipo = s.ValidaIva(l.Iva, l.TipoIva);
            if (!tipo) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Iva NO Definido ..."));
                return false;
            }
            l.TipoIva = *tipo;
        }
        s.CalculaLineaPedidoCompras(l, EsPresupuestoLineas());
        return true;
    });
    // Refused, the line stays as it was and the cell keeps what was typed; accepted, the cells
    // show what the checks changed.
    if (!aceptada) lineas_[size_t(Fila)] = antes;
    MuestraLinea(Fila, &antes, aceptada ? Campo : QString());
    return aceptada;
}

bool THPEDIDOSCOMPRAS::ValidaArticuloLinea(int Fila) {
    TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    const bool insertando = l.Primario == 0;
    // Codes are kept in capitals, as the goods receipts take them.
    const QString tecleado = l.Articulo.trimmed().toUpper();
    filaArticuloRechazado_ = Fila;
    if (tecleado.isEmpty()) {
        // An empty code is a search; the user's cancel leaves the column refused.
        QString codigo;
        if (!BuscaArticulo(codigo)) return false;
        l.Articulo = codigo;
        // A search on a line being edited only changes the code.
        if (insertando && !CargaDatosArticulo(Fila, codigo)) return false;
    } else if (!CargaDatosArticulo(Fila, tecleado)) {
        QString nuevo = tecleado;
        if (!AltaArticuloLinea(nuevo)) return false;
        l.Articulo = nuevo;
        if (!CargaDatosArticulo(Fila, nuevo)) return false;
    }
    filaArticuloRechazado_ = -1;
    const bool dolar = l.Articulo.contains(QLatin1Char('$')) || l.Denominacion.contains(QLatin1Char('$'));
    const bool denominaciones = Si(TAp().Denominaciones.texto());
    if (dolar || denominaciones) MuestraColumnaTexto(true);
    if (!dolar && denominaciones && insertando && !Si(OpCompras().OrdenCompraCC.texto()))
        l.Texto = l.Denominacion.trimmed();
    return true;
}

bool THPEDIDOSCOMPRAS::BuscaArticulo(QString& Codigo) {
    Codigo.clear();
    if (Si(OpCompras().AzulejoCC.texto())) {
        if (!BuscaCompuesto)
            BuscaCompuesto = [this] {
                return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARCOMPUESTO"), this) ==
                       QDialog::Accepted;
            };
        // A code left by an earlier search is not taken for this one's choice.
        DMFactu().CodigoBusqueda = QString();
        if (!BuscaCompuesto()) return false;
        Codigo = QString(DMFactu().CodigoBusqueda).trimmed();
    } else {
        if (!BuscaLinea) return false;
        PeticionBusqueda p;
        p.TipoBusqueda = 2;
        const auto r = BuscaLinea(p);
        if (r) Codigo = QString(r->CodigoBusqueda).trimmed();
    }
    return !Codigo.isEmpty();
}

void THPEDIDOSCOMPRAS::BuscaArticuloLinea() {
    const int f = BLinPedidosCompras ? BLinPedidosCompras->currentRow() : -1;
    const int c = ColumnaLinea(QStringLiteral("ARTICULO"));
    const TLineaPedidoCompras* l = LineaDeFila(f);
    if (!l || documentoLineas_ <= 0 || Filtrado() || BLinPedidosCompras->currentColumn() != c) return;
    // Only on a line being typed: the new one, or one whose cells are being changed.
    if (l->Primario != 0 && !(LineaPendiente && filaLineaTecleada_ == f)) return;
    QString codigo;
    bool elegido = false;
    if (!shell::EjecutaComando(lcCompras, "BuscaArticuloLinea",
                               [&] {
                                   elegido = BuscaArticulo(codigo);
                                   return true;
                               }) ||
        !elegido)
        return;
    if (QTableWidgetItem* i = BLinPedidosCompras->item(f, c)) {
        SinSenales s(cargandoLineas_);
        i->setText(codigo);
    }
    // The code chosen is checked as if typed: the article's data come with it.
    ValidaCampoLinea(f, QStringLiteral("ARTICULO"));
}

bool THPEDIDOSCOMPRAS::CompletaArticulo(int Fila, QLineEdit& Editor, QChar Tecla) {
    const QString prefijo = ui::CodigoConDigito(Editor, Tecla);
    if (prefijo.isEmpty() || !Si(OpCompras().BuscaCodigosLC.texto())) return false;
    const TLineaPedidoCompras* l = LineaDeFila(Fila);
    if (!l || l->Primario != 0) return false;  // only while a line is inserted
    std::optional<TCodigoCompletado> hallado;
    if (!shell::EjecutaComando(lcCompras, "CompletaCodigo", [&] {
            hallado = LineasPedidosCompras::DelPrograma().CompletaCodigo(prefijo);
            return true;
        }))
        return false;
    // No code begins with it: the digit is typed as any other.
    if (!hallado) return false;
    lineas_[size_t(Fila)].Denominacion = hallado->Denominacion.left(40);
    if (QTableWidgetItem* i = BLinPedidosCompras->item(Fila, ColumnaLinea(QStringLiteral("DENOMINACION")))) {
        SinSenales s(cargandoLineas_);
        i->setText(lineas_[size_t(Fila)].Denominacion);
    }
    ui::OfreceCodigo(Editor, int(prefijo.size()), hallado->Codigo);
    return true;
}

void THPEDIDOSCOMPRAS::CargaDatosProveedor() {
    const qint32 codigo = CabeceraActual().Codigo;
    TarifaProveedor = 0;
    FormatoProveedor = 1;
    if (codigo == 0) return;
    if (const auto p = PedidosCompras::DelPrograma().CargaProveedor(codigo)) {
        TarifaProveedor = p->Tarifa;
        FormatoProveedor = p->FormatoFactura;
    }
}

void THPEDIDOSCOMPRAS::BLinPedidosComprasEnter() {
    if (!BLinPedidosCompras) return;
    shell::EjecutaComando(lcCompras, "BLinPedidosComprasEnter", [this] {
        CargaDatosProveedor();
        return true;
    });
    if (const TLineaPedidoCompras* l = LineaDeFila(BLinPedidosCompras->currentRow()))
        DMFactu().CodigoBusqueda = l->Articulo.left(20);
    if (OpCompras().ColorLC.texto().trimmed().isEmpty()) return;
    for (int f = 0; f < BLinPedidosCompras->rowCount(); ++f) PintaLinea(f);
    BLinPedidosCompras->viewport()->update();
}

bool THPEDIDOSCOMPRAS::CargaDatosArticulo(int Fila, const QString& Codigo) {
    LineasPedidosCompras s = LineasPedidosCompras::DelPrograma();
    TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    QString codigo = s.ResuelveCodigoArticulo(Codigo);
    if (codigo.isEmpty()) codigo = Codigo.trimmed();
    const TCabeceraPedidoCompras& cab = CabeceraActual();
    std::optional<TArticuloPedidoCompras> a = s.CargaArticulo(codigo, TAp().Periodo, cab.Almacen);
    if (!a) return false;
    TContextoLineaPedidoCompras c;
    c.Insertando = l.Primario == 0;
    c.ArticuloAnterior = articuloAnterior_;
    const int tarifa = ColumnaLinea(QStringLiteral("TARIFA"));
    c.ColumnaTarifa = tarifa >= 0 && !BLinPedidosCompras->isColumnHidden(tarifa);
    c.TarifaProveedor = QString::number(TarifaProveedor);
    c.TipoIvaCuenta = s.TipoIvaCuenta(cab.Proveedor);
    const bool cambia = c.Insertando || a->CodigoArticulos != articuloAnterior_.trimmed();
    s.AplicaArticulo(l, *a, c);
    if (cambia) {
        if (EServir) EServir->clear();
        if (ERecibir) ERecibir->clear();
        if (a->ConStock()) {
            if (EServir) EServir->setText(Cantidad(a->PendientesServir));
            if (ERecibir) ERecibir->setText(Cantidad(a->PendientesRecibir));
        }
    }
    articuloLinea_ = std::move(a);
    return true;
}

const TArticuloPedidoCompras* THPEDIDOSCOMPRAS::ArticuloDeLinea(const TLineaPedidoCompras& l) {
    const QString codigo = l.Articulo.trimmed();
    if (codigo.isEmpty()) return nullptr;
    if (!articuloLinea_ || articuloLinea_->CodigoArticulos != codigo)
        articuloLinea_ =
            LineasPedidosCompras::DelPrograma().CargaArticulo(codigo, TAp().Periodo, CabeceraActual().Almacen);
    return articuloLinea_ ? &*articuloLinea_ : nullptr;
}

bool THPEDIDOSCOMPRAS::AltaArticuloLinea(QString& Codigo) { return AltaArticuloCompras(this, Codigo); }

void THPEDIDOSCOMPRAS::PrecioDesdeExtracto(int Fila) {
    TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    if (l.Precio != 0 || l.Denominacion.contains(QLatin1Char('$')) || l.Articulo.contains(QLatin1Char('$'))) return;
    if (!PrecioHistorico) {
        PrecioHistorico = [this](const QString& Articulo, double& Precio, double& Descuento) {
            TDMFactu& f = DMFactu();
            f.ArticuloBusqueda = Articulo.left(20);
            f.EnteroBusqueda = 0;
            f.PrecioElegido = f.DescuentoElegido = 0;
            const int r = RegistroFormularios::instancia().EjecutaModal(
                QStringLiteral("THEXTRACTODOCUMENTO"), this,
                [](QDialog& d) { ExtractosCompras::PaginaCompras(d, QStringLiteral("Extracto Compras Articulo")); });
            if (r != QDialog::Accepted) return false;
            Precio = f.PrecioElegido;
            Descuento = f.DescuentoElegido;
            return true;
        };
    }
    double precio = 0, descuento = 0;
    if (!PrecioHistorico(l.Articulo, precio, descuento)) return;
    l.Precio = precio;
    l.Descuento = descuento;
}

void THPEDIDOSCOMPRAS::TextoLinea(int Fila) {
    TLineaPedidoCompras& l = lineas_[size_t(Fila)];
    const OpcionesCompras& op = OpCompras();
    if (Si(TAp().Denominaciones.texto())) l.Denominacion = l.Texto.trimmed().left(40);
    if (op.TextosLC.texto().trimmed() == QLatin1String("No")) MuestraColumnaTexto(false);
    if (l.Precio != 0 || !Si(op.TextosLC.texto()) || !l.Texto.trimmed().isEmpty()) return;
    if (!TextoHistorico) {
        TextoHistorico = [this](const QString& Articulo, double& Precio, double& Descuento, QString& Texto) {
            TDMFactu& f = DMFactu();
            f.CodigoBusqueda = Articulo.left(20);
            const int r = RegistroFormularios::instancia().EjecutaModal(
                QStringLiteral("THVARIOSFACTURACION"), this, [](QDialog& d) {
                    if (!QMetaObject::invokeMethod(&d, "MuestraTextosPedidosCompras"))
                        qCWarning(lcCompras, "THVARIOSFACTURACION sin MuestraTextosPedidosCompras");
                });
            if (r != QDialog::Accepted) return false;
            Precio = f.PrecioBusqueda;
            Descuento = f.DescuentoBusqueda;
            Texto = QString(f.TextoBusqueda);
            return true;
        };
    }
    double precio = 0, descuento = 0;
    QString texto;
    if (!TextoHistorico(l.Articulo, precio, descuento, texto)) return;
    if (l.Precio == 0) {
        // The cost discount of the line's own article, before the chosen one replaces the discount.
        if (const TArticuloPedidoCompras* a = ArticuloDeLinea(l)) {
            if (Si(op.DescuentoLinealLC))
                l.Descuento = a->DtoCoste;
            else if (Si(op.DescuentoCascadaLC))
                l.DtoCascada[0] = a->DtoCoste;
        }
        l.Precio = precio;
    }
    l.Descuento = descuento;
    l.Texto = texto;
}

void THPEDIDOSCOMPRAS::MuestraColumnaTexto(bool Mostrar) {
    const int c = ColumnaLinea(QStringLiteral("TEXTO"));
    if (c >= 0) BLinPedidosCompras->setColumnHidden(c, !Mostrar);
}

// ---------------------------------------------------------------------------------------------
// Saving, inserting between lines and deleting

bool THPEDIDOSCOMPRAS::GrabaLineaActual() {
    const int f = LineaPendiente ? filaLineaTecleada_ : BLinPedidosCompras->currentRow();
    if (f < 0 || size_t(f) >= lineas_.size() || documentoLineas_ <= 0) return false;
    // An article refused is asked for again: the line is not saved without it.
    if (filaArticuloRechazado_ == f && !ValidaCampoLinea(f, QStringLiteral("ARTICULO"))) return false;
    // A cell whose text is not what the line holds was refused: checked again, the line is not
    // saved with a value other than the one on screen.
    const QStringList& k = CamposLineas();
    for (int c = 0; c < k.size(); ++c) {
        const QTableWidgetItem* i = BLinPedidosCompras->item(f, c);
        if (!i || Calculada(k[c]) || k[c] == QLatin1String("ARTICULO")) continue;
        if (i->text().trimmed() != TextoCelda(lineas_[size_t(f)], k[c]).trimmed() && !ValidaCampoLinea(f, k[c]))
            return false;
    }
    if (const TLineaPedidoCompras& l = lineas_[size_t(f)]; l.Primario == 0 && l.Articulo.trimmed().isEmpty() &&
                                                           l.Texto.trimmed().isEmpty() &&
                                                           l.Denominacion.trimmed().isEmpty()) {
        LineaPendiente = false;  // a blank new row: nothing to save
        return true;
    }
    const bool hecho = shell::EjecutaComando(lcCompras, "GrabaLinea", [&] {
        TLineaPedidoCompras l = lineas_[size_t(f)];
        l.Documento = documentoLineas_;
        LineasPedidosCompras::DelPrograma().GrabaLinea(l, l.Primario == 0 ? insertaAntes_ : 0);
        const double primario = l.Primario;
        CargaLineas();
        // On to the row after the saved line: the next one, or the new row at the end.
        for (size_t i = 0; i < lineas_.size(); ++i)
            if (lineas_[i].Primario == primario) {
                const int siguiente = std::min(int(i) + 1, BLinPedidosCompras->rowCount() - 1);
                BLinPedidosCompras->setCurrentCell(siguiente, std::max(0, ColumnaLinea(QStringLiteral("ARTICULO"))));
            }
        return true;
    });
    return hecho;
}

void THPEDIDOSCOMPRAS::AInsertaLineas() {
    if (!BLinPedidosCompras || LineaPendiente || Filtrado() || documentoLineas_ <= 0) return;
    const int f = BLinPedidosCompras->currentRow();
    // Only before a saved line: the last row is already where a new line goes.
    if (f < 0 || size_t(f) >= lineas_.size() || lineas_[size_t(f)].Primario == 0) return;
    // The row typed at the end, empty, goes: the line is typed in its place.
    {
        SinSenales s(cargandoLineas_);
        if (!lineas_.empty() && lineas_.back().Primario == 0) {
            lineas_.pop_back();
            BLinPedidosCompras->removeRow(BLinPedidosCompras->rowCount() - 1);
        }
        insertaAntes_ = lineas_[size_t(f)].Primario;
        TLineaPedidoCompras nueva;
        nueva.Documento = documentoLineas_;
        lineas_.insert(lineas_.begin() + f, nueva);
        FilaLineaVacia(f, true);
    }
    // The row is being inserted: Escape drops it as it drops a line typed.
    LineaPendiente = true;
    filaLineaTecleada_ = f;
    articuloAnterior_.clear();
    articuloLinea_.reset();
    // The third column, where the user starts typing a new line.
    BLinPedidosCompras->setFocus();
    BLinPedidosCompras->setCurrentCell(f, std::max(0, ColumnaLinea(QStringLiteral("ARTICULO"))));
}

bool THPEDIDOSCOMPRAS::BorraLineaActual() {
    const int f = BLinPedidosCompras ? BLinPedidosCompras->currentRow() : -1;
    if (f < 0 || size_t(f) >= lineas_.size() || lineas_[size_t(f)].Primario == 0) return false;
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... "),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return false;
    const double primario = lineas_[size_t(f)].Primario;
    return shell::EjecutaComando(lcCompras, "BorraLinea", [&] {
        LineasPedidosCompras::DelPrograma().BorraLinea(primario);
        CargaLineas();
        BLinPedidosCompras->setCurrentCell(std::min(f, BLinPedidosCompras->rowCount() - 1), 0);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// The article panel

void THPEDIDOSCOMPRAS::MuestraStockArticulo() {
    if (!BLinPedidosCompras || LineaPendiente) return;
    const TLineaPedidoCompras* l = LineaDeFila(BLinPedidosCompras->currentRow());
    if (!l || l->Articulo.trimmed().isEmpty()) return;
    DMFactu().CodigoBusqueda = l->Articulo.left(20);
    try {
        const std::optional<TPendientesArticulo> p =
            LineasPedidosCompras::DelPrograma().Pendientes(l->Articulo, CabeceraActual().Almacen);
        if (!p) return;
        if (EServir) EServir->clear();
        if (ERecibir) ERecibir->clear();
        if (p->Mostrar) {
            if (EServir) EServir->setText(Cantidad(p->Servir));
            if (ERecibir) ERecibir->setText(Cantidad(p->Recibir));
        }
        if (ENombreArticulo) ENombreArticulo->setText(l->Denominacion);
        if (ELineasTexto) ELineasTexto->setText(l->Texto);
        if (PNombreArticulos) PNombreArticulos->update();
    } catch (const std::exception& e) {
        // The panel only shows; moving along the lines is not held up by it.
        qCWarning(lcCompras, "Pendientes de %s sin leer: %s", qUtf8Printable(l->Articulo), e.what());
    }
}
