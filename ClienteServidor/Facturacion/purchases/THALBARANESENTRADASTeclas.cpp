// The goods-receipt screen's grid keys: the header row is typed column by column as every document
// header is, nothing typed is dropped without the question, and the runs' notice reads again the
// documents they changed.
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/PreguntaSalida.h"

namespace {

bool EsIntro(int Tecla) { return Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter; }

QString TextoEditor(const QWidget* Editor) {
    if (const auto* l = qobject_cast<const QLineEdit*>(Editor)) return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(Editor)) return c->currentText();
    return {};
}

}  // namespace

QWidget* THALBARANESENTRADAS::EditorAbierto(const QTableWidget* t) const {
    for (QWidget* w : t->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) return w;
    return nullptr;
}

void THALBARANESENTRADAS::CierraEditor(QTableWidget* t, bool Revierte) {
    QWidget* editor = EditorAbierto(t);
    if (!editor) return;
    QAbstractItemDelegate* d = t->itemDelegateForIndex(t->currentIndex());
    if (!Revierte) emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    t->setFocus();
}

int THALBARANESENTRADAS::ColumnaCabeceraTras(int Columna, int Paso) const {
    for (int c = Columna + Paso; c >= 0 && c < BCabCompras->columnCount(); c += Paso)
        if (!BCabCompras->isColumnHidden(c)) return c;
    return -1;
}

bool THALBARANESENTRADAS::TeclaEditor(QTableWidget* t, QKeyEvent* k) {
    const int tecla = k->key();
    QWidget* editor = EditorAbierto(t);
    if (!editor) return false;
    if (tecla == Qt::Key_Escape) {
        // What the open cell holds counts as typed: the row is asked about, not dropped.
        const QTableWidgetItem* i = t->currentItem();
        const bool cambiada = i && TextoEditor(editor).trimmed() != i->text().trimmed();
        const bool pendiente = t == BLinCompras ? lineaPendiente_ : cabeceraPendiente_;
        if (!cambiada && !pendiente) return false;
        CierraEditor(t);
        EscapeTecleado(t == BLinCompras);
        return true;
    }
    if (t != BCabCompras) return false;
    const bool mas = tecla == Qt::Key_Plus || k->text() == QLatin1String("+");
    const bool mueve = tecla == Qt::Key_Down || tecla == Qt::Key_Up;
    if (!EsIntro(tecla) && !mas && tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_End && !mueve)
        return false;
    const QTableWidgetItem* i = t->currentItem();
    const bool cambiada = i && TextoEditor(editor).trimmed() != i->text().trimmed();
    // Down or Up on a row nothing was typed in moves as always.
    if (mueve && !cambiada && !cabeceraPendiente_) return false;
    CierraEditor(t);
    TeclaCabecera(mas ? int(Qt::Key_Plus) : tecla, true);
    return true;
}

bool THALBARANESENTRADAS::TeclaCabecera(int Tecla, bool EnEdicion) {
    const int f = BCabCompras->currentRow();
    if (f < 0 || size_t(f) >= cabeceras_.size() || filtrado_) return false;
    // The row for a new header is always being inserted; another, once something in it was typed
    // or a cell of it opened.
    const bool nueva = cabeceras_[size_t(f)].Documento == 0;
    const bool tecleada = cabeceraPendiente_ && filaCabeceraTecleada_ == f;
    if (!nueva && !tecleada && !EnEdicion) return false;
    const auto aLineas = [this] {
        BLinCompras->setFocus();
        BLinCompras->setCurrentCell(BLinCompras->rowCount() - 1, ColumnaLinea(QStringLiteral("Articulo")));
    };
    const auto graba = [&](bool ALineas) {
        if (!nueva && !tecleada) {
            if (ALineas) aLineas();
            return;
        }
        if (GrabaCabeceraActual() && ALineas) aLineas();
    };
    const int c = std::max(BCabCompras->currentColumn(), 0);
    if (EsIntro(Tecla) || Tecla == Qt::Key_Plus) {
        // The last column reached: the row is saved, as the grid of every document does.
        if (const int siguiente = ColumnaCabeceraTras(c, 1); siguiente >= 0)
            BCabCompras->setCurrentCell(f, siguiente);
        else
            graba(true);
        return true;
    }
    if (Tecla == Qt::Key_Tab || Tecla == Qt::Key_Backtab) {
        if (!tecleada && !EnEdicion) return false;
        if (const int anterior = ColumnaCabeceraTras(c, -1); anterior >= 0) BCabCompras->setCurrentCell(f, anterior);
        return true;
    }
    // Leaving or ending the row typed saves it; a refusal says why and keeps the typing.
    if (Tecla == Qt::Key_End) {
        if (!tecleada && !EnEdicion) return false;
        graba(true);
        return true;
    }
    if (Tecla == Qt::Key_Down || Tecla == Qt::Key_Up || Tecla == Qt::Key_PageDown || Tecla == Qt::Key_PageUp) {
        if (!tecleada) return false;  // nothing typed: the grid moves as always
        graba(false);
        return true;
    }
    return false;
}

void THALBARANESENTRADAS::SaleCabeceraTecleada() {
    if (!cabeceraPendiente_ || saliendoCabecera_) return;
    saliendoCabecera_ = true;
    GrabaCabeceraActual();
    saliendoCabecera_ = false;
}

bool THALBARANESENTRADAS::EscapeTecleado(bool EnLineas) {
    if (EnLineas ? !lineaPendiente_ : !cabeceraPendiente_) return false;
    switch (core::PreguntaSalida()) {
        case core::Salida::Quedarse: break;
        case core::Salida::Grabar:
            if (EnLineas)
                GrabaLineaActual();
            else
                GrabaCabeceraActual();
            break;
        case core::Salida::Descartar:
            if (EnLineas) {
                // A text column shown for the line goes again when the options keep it hidden.
                if (ModoPantalla == ColumnasCompras::Modo::Documentos &&
                    OpCompras().TextosLC.texto().trimmed() == QLatin1String("No"))
                    BLinCompras->setColumnHidden(ColumnaLinea(QStringLiteral("Texto")), true);
                shell::EjecutaComando(lcCompras, "CancelaLinea", [this] {
                    CargaLineas();
                    return true;
                });
            } else {
                shell::EjecutaComando(lcCompras, "CancelaCabecera", [this] {
                    CargaDocumentos(DocumentoActual());
                    return true;
                });
            }
            break;
    }
    return true;
}

bool THALBARANESENTRADAS::DocumentosCambiados(const std::vector<double>& Documentos) {
    // What is being typed is never dropped: the navigator's refresh shows the run later.
    if (TrabajoPendiente() || EditorAbierto(BCabCompras) || EditorAbierto(BLinCompras)) return false;
    std::vector<double> mostrados;
    bool afectado = false;
    for (const TCabeceraCompras& c : cabeceras_) {
        if (c.Documento <= 0) continue;
        mostrados.push_back(c.Documento);
        afectado = afectado || std::find(Documentos.begin(), Documentos.end(), c.Documento) != Documentos.end();
    }
    if (!afectado) return false;
    // The same documents in the same order, filtered or not.
    CargaLista(mostrados, DocumentoActual(), false);
    return true;
}
