// The rabbit-farm variant of the goods-receipt screen: the page on TabCunicultor and the mode the
// menu sets when the company buys live rabbits.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "ClienteServidor/Facturacion/purchases/PaginaCunicultor.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// An event filter made of a callable, so that the form's own code decides.
class FiltroConejos : public QObject {
public:
    FiltroConejos(QObject* padre, std::function<bool(QObject*, QEvent*)> f) : QObject(padre), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e) || QObject::eventFilter(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

}  // namespace

void THALBARANESENTRADAS::CreaPaginaCunicultor() {
    auto* l = new QVBoxLayout(TabCunicultor);
    l->setContentsMargins(0, 0, 0, 0);
    paginaCunicultor_ = new PaginaCunicultor(TabCunicultor);
    l->addWidget(paginaCunicultor_);
    paginaCunicultor_->PermiteEdicion = [this] { return PermiteEdicion(true); };
    // The header's invoice number and the lines changed: the grids read again.
    paginaCunicultor_->Grabado = [this](double Documento) { CargaDocumentos(Documento); };
    paginaCunicultor_->Cancelado = [this] { BCabCompras->setFocus(); };
    paginaCunicultor_->AltaArticulo = [this](QString& Codigo) { return AltaArticulo(Codigo); };
}

void THALBARANESENTRADAS::ModoCunicultor() {
    if (modoCunicultor_) return;
    modoCunicultor_ = true;
    PLineas->setCurrentWidget(TabCunicultor);
    connect(BCabCompras, &QTableWidget::currentCellChanged, this, [this] { SigueDocumentoCunicultor(); });
    auto* filtro = new FiltroConejos(this, [this](QObject* o, QEvent* e) {
        if (o == this && e->type() == QEvent::Close) {
            // The record typed is kept before the screen's own question about its grids.
            if (!paginaCunicultor_->GrabaPendiente()) {
                e->ignore();
                return true;
            }
            return false;
        }
        if (o != BCabCompras || e->type() != QEvent::KeyPress || PLineas->currentWidget() != TabCunicultor)
            return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        for (const QLineEdit* editor : BCabCompras->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return false;  // Enter only ends the cell
        // The header goes on to its weighing record rather than to the line grid.
        if (cabeceraPendiente_ && !GrabaCabeceraActual()) return true;
        if (DocumentoActual() > 0) paginaCunicultor_->PrimerCampo()->setFocus();
        return true;
    });
    installEventFilter(filtro);
    BCabCompras->installEventFilter(filtro);
    SigueDocumentoCunicultor();
}

void THALBARANESENTRADAS::SigueDocumentoCunicultor() {
    const double d = DocumentoActual();
    if (d == paginaCunicultor_->Documento()) return;
    if (!paginaCunicultor_->GrabaPendiente()) {
        // Refused, with its box shown: back on the document, so that nothing typed is lost.
        for (size_t f = 0; f < cabeceras_.size(); ++f)
            if (cabeceras_[f].Documento == paginaCunicultor_->Documento()) {
                BCabCompras->setCurrentCell(int(f), BCabCompras->currentColumn());
                return;
            }
    }
    paginaCunicultor_->Carga(d);
}
