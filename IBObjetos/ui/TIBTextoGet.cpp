/*
 * Shows the text of the bound column as a bold 8-point black-on-white label, and reloads it
 * whenever its EnlaceCampo reports changed data. The title is a separate 10-point label on the
 * parent widget. CreaTitulo makes it, once Loaded is called, and hands it to SigueControl with a
 * rule that places it above or to the left of this control.
 */
#include "IBObjetos/ui/TIBTextoGet.h"

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/EtiquetaControl.h"

TIBTextoGet::TIBTextoGet(QWidget* parent) : QLabel(parent), enlace_(new EnlaceCampo(this)) {
    QFont f = font();
    f.setBold(true);
    f.setPointSize(8);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    connect(enlace_, &EnlaceCampo::datosCambiados, this, &TIBTextoGet::Carga);
}

// The title belongs to the parent, not to this label, so it is deleted here. If the parent has
// already destroyed it, the QPointer is null and the delete does nothing.
TIBTextoGet::~TIBTextoGet() { delete titulo_; }

void TIBTextoGet::PonDataSource(FuenteDatos* fuente) { enlace_->PonFuente(fuente); }
FuenteDatos* TIBTextoGet::DataSource() const { return enlace_->Fuente(); }
void TIBTextoGet::PonDataField(const QString& campo) { enlace_->PonCampo(campo); }
QString TIBTextoGet::DataField() const { return enlace_->Campo(); }

void TIBTextoGet::Loaded() { CreaTitulo(); }

void TIBTextoGet::Carga() { setText(enlace_->Texto()); }

void TIBTextoGet::CreaTitulo() {
    // Deleting the old title first means each call replaces it, and an early return leaves no
    // title at all.
    delete titulo_;
    const TIBDataGet* dg = enlace_->DataGet();
    // There is no title without a DataGet, a field name, PintaTitulo set and a parent widget to
    // hold it.
    if (!dg || enlace_->Campo().isEmpty() || !PintaTitulo || !parentWidget()) return;
    TDatosCampo datos;
    dg->DatosCampo(enlace_->Campo(), datos);
    if (datos.NombreCampo.isEmpty()) return;  // the column is not declared
    // A non-empty Titulo takes the place of the label declared for the column.
    auto* t = new QLabel(Titulo.isEmpty() ? datos.Etiqueta : Titulo, parentWidget());
    QFont f = font();
    f.setBold(false);
    f.setPointSize(10);
    t->setFont(f);
    if (TituloArriba)
        SigueControl(t, this, [](const QRect& c, const QSize& e) {
            // Above: the title starts 3 pixels right of the control's left edge, with its bottom
            // on the control's top.
            return QPoint(c.left() + 3, c.top() - e.height());
        });
    else
        SigueControl(t, this, [](const QRect& c, const QSize& e) {
            // Left: the title's right edge is 6 pixels before the control's left edge, and its top
            // is 2 pixels above the control's top.
            return QPoint(c.left() - e.width() - 6, c.top() - 2);
        });
    titulo_ = t;
}
