/*
 * Implements the line-grid commands of the sales screen. Conecta hooks the grid's events, the
 * header's title clicks and the line source's moves to the handlers below, and each handler reads
 * the lines (FLinVentas) and the header (FCabVentas) through the screen's context. The commands
 * that rewrite lines check Bloqueado first and run their work inside shell::EjecutaComando. During
 * that work the grid is frozen through Congelado and ocupado_ is set, so the dataset's moves do
 * not trigger stock look-ups; once it is cleared, SLinVentasDataChange and RefrescaTotales run
 * once. Copy, cut and paste share TAp().PortapapelesFilas, and automatica_ carries the grid's
 * automatic-insertion setting from SBInsertarClick to the next AlInsertar.
 */
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelection>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/BorradoVentas.h"
#include "ClienteServidor/Facturacion/sales/CifraMiles.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/CompletaCodigo.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Gives an empty string when the dataset is closed or empty, when the field does not exist, or
// when the field is null.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// Gives 0 when the dataset is closed or empty or the field does not exist. A null field is still
// passed to asFloat.
double Numero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asFloat() : 0;
}

// The commands that walk or rewrite the lines return early while a line is being edited or
// inserted.
bool EnEdicion(const fb::DataSet& ds) {
    return ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert;
}

// The grid shows a still picture while a command moves through the lines.
class Congelado {
public:
    // Freezes only a grid that is not already frozen. When the grid is already frozen, g_ is
    // cleared, so an inner guard does not thaw the freeze of an outer one.
    explicit Congelado(TIBGridGet* g) : g_(g) {
        if (g_ && !g_->Congelado()) g_->Congela();
        else g_ = nullptr;
    }
    // Also runs while an exception unwinds, so a failed command still thaws the grid.
    ~Congelado() {
        if (g_) g_->Descongela();
    }
    Congelado(const Congelado&) = delete;
    Congelado& operator=(const Congelado&) = delete;

private:
    // Becomes null if the grid is destroyed meanwhile, so Descongela is never called on a deleted
    // grid.
    QPointer<TIBGridGet> g_;
};

}  // namespace

namespace ventas {

std::optional<double> DescuentoTecleado(const QString& texto) {
    QString t = texto.trimmed();
    // Accepts both "." and "," as the separator. For example, "12.5" becomes "12,5", which matches
    // the pattern and is read as 12.5.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // TextoToReal reads anything it cannot as 0: only a well-formed number is taken.
    static const QRegularExpression forma(QStringLiteral("^-?(\\d+(,\\d*)?|,\\d+)$"));
    // "abc", "-" and "1.2.3" (which becomes "1,2,3") fail the pattern and give nullopt. ",5" and
    // "5," pass it.
    if (!forma.match(t).hasMatch()) return std::nullopt;
    return FuncionesTexto::TextoToReal(t);
}

QStringList FilasLineas(fb::DataSet& lineas, const QList<int>& marcas) {
    QStringList filas;
    // Returns an empty list for a closed dataset.
    if (!lineas.active()) return filas;
    const int vuelta = lineas.bookmark();
    for (const int marca : marcas) {
        // Moves the dataset's cursor to each bookmark in turn, so the rows come out in the order
        // of marcas, not in the grid's order.
        lineas.gotoBookmark(marca);
        QStringList valores;
        for (int i = 0; i < lineas.fieldCount(); ++i) {
            const fb::Field& c = lineas.field(i);
            // A null field is written as an empty string, so null and empty text look the same on
            // the clipboard.
            valores << (c.isNull() ? QString() : c.asString());
        }
        filas << FilasPortapapeles::Une(valores);
    }
    // Restores the starting row only when its bookmark is still a row index inside the dataset.
    if (vuelta >= 0 && vuelta < lineas.recordCount()) lineas.gotoBookmark(vuelta);
    return filas;
}

// For keys {10, 20, 30} the result is "10 20" and "20 30". With fewer than two keys the list is
// empty; the i + 1 bound avoids the underflow of size() - 1 on an empty vector.
QStringList ParesClaves(double primario, double documento) {
    const std::vector<double> claves = DocumentosVentas::DelPrograma().ClavesDesde(documento, primario);
    QStringList pares;
    for (size_t i = 0; i + 1 < claves.size(); ++i)
        pares << QString::number(claves[i], 'f', 0) + QLatin1Char(' ') + QString::number(claves[i + 1], 'f', 0);
    return pares;
}

}  // namespace ventas

// ---------------------------------------------------------------------------------------------
// The screen's commands

ComandosLineasVentas::ComandosLineasVentas(PantallaVentas& p, QObject* padre) : QObject(padre), p_(p) {
    // Shows the current valor as the initial text and returns whether the dialog was accepted.
    // Tests can replace this function to answer without a dialog.
    PideTexto = [this](const QString& titulo, const QString& pregunta, QString& valor) {
        bool aceptado = false;
        valor = QInputDialog::getText(p_.Ventana, titulo, pregunta, QLineEdit::Normal, valor, &aceptado);
        return aceptado;
    };
}

// Can be null; every handler checks it before using it.
TIBGridGet* ComandosLineasVentas::Grid() const { return p_.BLinVentas; }

// Gives 0 when the header dataset is closed or empty.
double ComandosLineasVentas::DocumentoActual() const {
    return Numero(p_.Contexto().Conjuntos().FCabVentas, "DOCUMENTO");
}

bool ComandosLineasVentas::Bloqueado() const {
    const double documento = DocumentoActual();
    // A document of 0, meaning there is no header, counts as locked without calling
    // DocumentoBloqueado.
    if (documento == 0) return true;
    return ventas::DocumentoBloqueado(documento, p_.Ventana);
}

// Each call wraps whatever AlInsertar handler the grid has at that moment.
void ComandosLineasVentas::Conecta() {
    TIBGridGet* g = Grid();
    if (!g) return;
    g->OnKeyPress = [this](QObject*, QChar& tecla) {
        shell::EjecutaComando(lcVentas,
                              "Completando el código del artículo:", [this, &tecla] { BLinVentasKeyPress(tecla); });
    };
    // Does nothing when the screen has not set Borrar.
    g->AlPulsarSuprimir = [this](QObject*) {
        if (Borrar) Borrar();
    };
    // The next line typed is inserted as usual again: automatic insertion back as it was.
    auto alInsertar = g->AlInsertar;
    // Puts back the setting saved by SBInsertarClick first, then runs the grid's previous insert
    // handler.
    g->AlInsertar = [this, g, alInsertar](QObject* s) {
        if (automatica_) {
            g->InsertaAutomatic = *automatica_;
            automatica_.reset();
        }
        if (alInsertar) alInsertar(s);
    };
    g->AlCogerColumna = [this](QObject*, const QString& campo) { BLinVentasAlCogerColumna(campo); };
    g->AlDejarColumna = [this](QObject*, const QString& campo) { BLinVentasAlDejarColumna(campo); };
    g->AlCopiarLineas = [this](QObject*) { BLinVentasAlCopiarLineas(); };
    g->AlCortarLineas = [this](QObject*) { BLinVentasAlCortarLineas(); };
    g->AlPegarLineas = [this](QObject*) { BLinVentasAlPegarLineas(); };
    g->CampoOrden = QStringLiteral("Primario");
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { BLinVentasTitleClick(columna); });
    // Both scrolling and a data change refresh the search code and the stock panel.
    if (FuenteDatos* s = p_.SLinVentas) {
        connect(s, &FuenteDatos::scrolled, this, [this] { SLinVentasDataChange(); });
        connect(s, &FuenteDatos::dataChanged, this, [this] { SLinVentasDataChange(); });
    }
}

// ---------------------------------------------------------------------------------------------
// Code completion, columns and the stock panel

void ComandosLineasVentas::BLinVentasKeyPress(QChar& tecla) {
    // Completion acts only while a line is being inserted, only in the ARTICULO column, and only
    // with the BuscaCodigosLV option on.
    TIBGridGet* g = Grid();
    if (!g || !g->Insertando()) return;
    const fb::Field* campo = g->SelectedField();
    if (!campo || campo->name().compare(QLatin1String("ARTICULO"), Qt::CaseInsensitive) != 0) return;
    if (!FuncionesTexto::EsSi(OpVentas().BuscaCodigosLV)) return;
    auto* editor = qobject_cast<QLineEdit*>(g->EditorCelda());
    // The prefix is the editor text with the typed key applied. Without a line editor the prefix
    // is empty, so nothing happens.
    const QString prefijo = editor ? ui::CodigoConDigito(*editor, tecla) : QString();
    if (prefijo.isEmpty()) return;
    const std::optional<TCodigoCompletado> c =
        ArticulosLineaVentas(p_.Contexto().Conexion().DataFactu).CompletaCodigo(prefijo);
    if (!c) return;
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    ds.fieldByName(QStringLiteral("ARTICULO")).setString(c->Codigo);
    ds.fieldByName(QStringLiteral("DENOMINACION")).setString(c->Denominacion);
    ui::OfreceCodigo(*editor, static_cast<int>(prefijo.size()), c->Codigo);
    // Clears the key so the grid does not type it a second time after the completed code has been
    // written.
    tecla = QChar();
}

void ComandosLineasVentas::BLinVentasAlCogerColumna(const QString& campo) {
    if (campo != QLatin1String("TEXTO") || !FuncionesTexto::EsSi(TAp().Denominaciones)) return;
    // Applies only to the TEXTO column, with the Denominaciones option on and text already in the
    // field.
    if (Texto(p_.Contexto().Conjuntos().FLinVentas, "TEXTO").trimmed().isEmpty()) return;
    // As keys typed after the column is entered: the caret to the end, then a blank.
    QPointer<TIBGridGet> g = Grid();
    // Queued so it runs after the grid has opened its editor. The QPointer stops it if the grid
    // has been destroyed by then.
    QMetaObject::invokeMethod(
        this,
        [g] {
            auto* editor = g ? qobject_cast<QLineEdit*>(g->EditorCelda()) : nullptr;
            if (!editor || editor->isReadOnly()) return;
            editor->deselect();
            editor->end(false);
            editor->insert(QStringLiteral(" "));
        },
        Qt::QueuedConnection);
}

void ComandosLineasVentas::BLinVentasAlDejarColumna(const QString& campo) {
    // Leaving PIEZANUMERO hides that column again.
    if (campo == QLatin1String("PIEZANUMERO"))
        if (TIBGridGet* g = Grid()) g->OcultaColumna(QStringLiteral("PiezaNumero"));
}

void ComandosLineasVentas::SLinVentasDataChange() {
    const fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Skipped while a command walks the lines, and while a line is in edit or insert.
    if (ocupado_ || ds.state() != fb::DataSetState::Browse) return;
    // Keeps only the first 20 characters of the article code.
    p_.Contexto().Factu().CodigoBusqueda = Texto(ds, "ARTICULO").left(20);
    MuestraStockArticulo();
}

void ComandosLineasVentas::MuestraStockArticulo() {
    const fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // No look-up is done while the window is hidden.
    if (!p_.Ventana || !p_.Ventana->isVisible() || ds.state() != fb::DataSetState::Browse) return;
    const QString articulo = Texto(ds, "ARTICULO").trimmed();
    if (articulo.isEmpty()) return;
    try {
        // The header's ALMACEN is truncated to an integer.
        const qint32 almacen = static_cast<qint32>(Numero(p_.Contexto().Conjuntos().FCabVentas, "ALMACEN"));
        if (const auto s = ArticulosLineaVentas(p_.Contexto().Conexion().DataFactu)
                               .Stock(articulo, TAp().Periodo, almacen, TAp().NumeroAlmacenes)) {
            // When Stock gives no value, the panel keeps its previous figures.
            if (p_.EActuales) p_.EActuales->setText(ventas::CifraMiles(s->Actuales));
            if (p_.EMinimos) p_.EMinimos->setText(ventas::CifraMiles(s->Minimos));
        }
    } catch (const std::exception& e) {
        // The panel only shows; the line is not held up by it.
        qCWarning(lcVentas) << "Stock de" << articulo << "sin leer:" << e.what();
    }
    // Runs even when the stock read failed. Unlike SLinVentasDataChange, it stores the trimmed
    // code.
    p_.Contexto().Factu().CodigoBusqueda = articulo.left(20);
}

// ---------------------------------------------------------------------------------------------
// Insert between lines

void ComandosLineasVentas::SBInsertarClick() {
    TIBGridGet* g = Grid();
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Needs a non-empty dataset and a grid in consulta mode. The current line must also have a
    // non-zero PRIMARIO.
    if (!g || !ds.active() || ds.isEmpty() || !g->EnConsulta()) return;
    if (Numero(ds, "PRIMARIO") == 0) return;
    if (Bloqueado()) return;
    shell::EjecutaComando(lcVentas, "Insertando una línea en medio:", [this, g] {
        const bool automatica = g->InsertaAutomatic;
        g->InsertaAutomatic = false;
        const double clave = DocumentosVentas::DelPrograma().NuevaClaveLinea();
        g->CampoOrden = QStringLiteral("Primario");
        // The grid moves the keys in one transaction, undone whole on failure, and opens the
        // new line with the key freed.
        g->InsertaLineaIntermedia(clave);
        p_.RefrescaTotales();
        // Saves the setting only when none is saved yet. Example: automatic is on, and the first
        // insert saves true and turns it off. A second insert before the next AlInsertar would
        // read false, but the saved true is kept.
        if (!automatica_) automatica_ = automatica;
        // When the grid did not open a new line, the setting is restored at once because no
        // AlInsertar will follow.
        if (!g->Insertando()) {
            g->InsertaAutomatic = *automatica_;
            automatica_.reset();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Copy, cut and paste

void ComandosLineasVentas::BLinVentasAlCopiarLineas() {
    TIBGridGet* g = Grid();
    if (!g) return;
    shell::EjecutaComando(lcVentas, "Copiando lineas:", [this, g] {
        // Replaces the whole clipboard with the selected rows.
        TAp().PortapapelesFilas = ventas::FilasLineas(p_.Contexto().Conjuntos().FLinVentas, g->SelectedRows());
    });
}

void ComandosLineasVentas::BLinVentasAlCortarLineas() {
    TIBGridGet* g = Grid();
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    if (!g || !ds.active() || EnEdicion(ds)) return;
    const QList<int> marcas = g->SelectedRows();
    if (marcas.isEmpty() || Bloqueado()) return;
    QStringList& portapapeles = TAp().PortapapelesFilas;
    // A copy of the clipboard is taken so it can be put back if the cut fails.
    const QStringList antes = portapapeles;
    shell::EjecutaComando(lcVentas, "Cortando lineas:", [&] {
        ocupado_ = true;
        try {
            Congelado c(g);
            portapapeles = ventas::FilasLineas(ds, marcas);
            // The rows are taken before they are deleted, so the clipboard holds exactly what was
            // removed.
            ventas::BorraMarcadas(ds, ventas::FilasVentas::Lineas, marcas);
        } catch (...) {
            // Nothing was cut: the clipboard keeps what it held.
            portapapeles = antes;
            ocupado_ = false;
            // Rethrown so EjecutaComando reports the failure. The grid has already been thawed by
            // Congelado's destructor.
            throw;
        }
        ocupado_ = false;
        // The selection is cleared only when the cut succeeded.
        g->ClearSelectedRows();
    });
    // Runs after ocupado_ is cleared, so the stock panel is refreshed once for the line now
    // current.
    SLinVentasDataChange();
    p_.RefrescaTotales();
}

void ComandosLineasVentas::BLinVentasAlPegarLineas() {
    TIBGridGet* g = Grid();
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Copied before the command runs, so the list being pasted is fixed at this point.
    const QStringList filas = TAp().PortapapelesFilas;
    if (!g || !ds.active() || EnEdicion(ds) || filas.isEmpty() || Bloqueado()) return;
    shell::EjecutaComando(lcVentas, "Pegando lineas:", [&] {
        ocupado_ = true;
        try {
            Congelado c(g);
            ventas::PegaFilas(p_.Contexto().Factu(), ds, filas, TAp().Periodo);
        } catch (...) {
            ocupado_ = false;
            throw;
        }
        ocupado_ = false;
    });
    SLinVentasDataChange();
    if (p_.Contexto().Conjuntos().FArticulos.active()) p_.Contexto().Conjuntos().FArticulos.close();
    p_.RefrescaTotales();
}

// ---------------------------------------------------------------------------------------------
// Selection, discount for all lines, key pairs

void ComandosLineasVentas::SeleccionarFilasArticuloExecute() {
    TIBGridGet* g = Grid();
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // The grid receives focus and its old selection is dropped before the new one is built.
    if (!g || !ds.active() || ds.isEmpty() || EnEdicion(ds)) return;
    g->setFocus();
    g->ClearSelectedRows();
    const QString articulo = Texto(ds, "ARTICULO");
    const int vuelta = ds.bookmark();
    QItemSelection seleccion;
    QAbstractItemModel* m = g->model();
    ocupado_ = true;
    // ocupado_ stops each step of this walk from starting a stock look-up. Each bookmark is used
    // as the row of the grid's model.
    for (ds.first(); !ds.eof(); ds.next())
        if (Texto(ds, "ARTICULO") == articulo) {
            const int fila = ds.bookmark();
            seleccion.select(m->index(fila, 0), m->index(fila, m->columnCount() - 1));
        }
    ds.gotoBookmark(vuelta);
    ocupado_ = false;
    // The whole selection is applied in one call, after the cursor has returned to its starting
    // row.
    g->selectionModel()->select(seleccion, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ComandosLineasVentas::BLinVentasTitleClick(int columna) {
    TIBGridGet* g = Grid();
    const TColumn* c = g ? g->Columns.Items(columna) : nullptr;
    // Reacts only to the column titled "DTO.", compared after trimming and upper-casing.
    if (!c || c->Title.Caption.trimmed().toUpper() != QLatin1String("DTO.")) return;
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    if (!ds.active() || ds.isEmpty() || EnEdicion(ds)) return;
    QString respuesta;
    if (!PideTexto || !PideTexto(QStringLiteral("Intoducción"), QStringLiteral("Descuento para todas las Lineas ..."),
                                 respuesta))
        return;
    // An empty answer is ignored silently; only an answer that is not a number shows a warning.
    if (respuesta.trimmed().isEmpty()) return;
    const std::optional<double> descuento = ventas::DescuentoTecleado(respuesta);
    if (!descuento) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Descuento Incorrecto ..."));
        return;
    }
    // The lock is checked after the answer has been taken.
    if (Bloqueado()) return;
    shell::EjecutaComando(lcVentas, "Descuento para todas las lineas:", [&] {
        ocupado_ = true;
        try {
            Congelado congelado(g);
            // A failure leaves ocupado_ cleared and is rethrown for EjecutaComando to report.
            ventas::DescuentoTodasLineas(p_.Contexto().Factu(), ds, *descuento);
        } catch (...) {
            ocupado_ = false;
            throw;
        }
        ocupado_ = false;
    });
    SLinVentasDataChange();
    p_.RefrescaTotales();
}

void ComandosLineasVentas::EntreLineasExecute() {
    const fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    if (!ds.active() || ds.isEmpty()) return;
    // Shows one message per pair, starting from the current line's PRIMARIO.
    shell::EjecutaComando(lcVentas, "Claves de las lineas:", [&] {
        for (const QString& par : ventas::ParesClaves(Numero(ds, "PRIMARIO"), DocumentoActual()))
            core::mensaje(core::TipoMensaje::Informacion, par);
    });
}
