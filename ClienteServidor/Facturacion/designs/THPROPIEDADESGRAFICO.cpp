/*
 * Edits a placed picture object in place. Prepara fills the controls from the object's part, text
 * (the file name) and kind. The first showing loads that file into the preview. BGraficoClick
 * picks a file through the EligeFichero hook and reloads the preview. BOkClick writes the part,
 * kind and file name back. Only the name reaches the object, never the loaded picture.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESGRAFICO.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

using namespace ControlesPropiedades;

namespace {

// The two item texts of CTipoGrafico. Prepara and BOkClick compare against these same constants,
// so the texts map to toGraficoSoloPantalla and toGrafico only while both use them.
const QString kSiempre = QStringLiteral("Siempre");
const QString kSoloPantalla = QStringLiteral("Solo Pantalla");

}  // namespace

THPROPIEDADESGRAFICO::THPROPIEDADESGRAFICO(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("HPROPIEDADESGRAFICO"));
    setWindowTitle(QStringLiteral("Propiedades Gráficos"));
    // The default hook opens the file dialog at the current name, filtered to common image
    // extensions; cancelling returns an empty string.
    EligeFichero = [](QWidget* padre, const QString& inicial) {
        return QFileDialog::getOpenFileName(padre, QStringLiteral("Gráfico"), inicial,
                                            QStringLiteral("Gráficos (*.bmp *.png *.jpg *.jpeg *.gif);;Todos (*)"));
    };

    CParte = Lista(this, "CParte", Partes());
    ETitulo = new QLineEdit(this);
    ETitulo->setObjectName(QStringLiteral("ETitulo"));
    ETitulo->setMinimumWidth(320);
    BGrafico = new QPushButton(QStringLiteral("Gráfico"), this);
    BGrafico->setObjectName(QStringLiteral("BGrafico"));
    CTipoGrafico = Lista(this, "CTipoGrafico", {kSiempre, kSoloPantalla});
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    // The preview stretches any picture to the fixed 160 by 120 box, whatever its aspect ratio.
    Imagen->setScaledContents(true);
    Imagen->setFixedSize(160, 120);
    Imagen->setFrameShape(QFrame::StyledPanel);
    CreaBotones(*this, BOk, BCancelar);

    auto* g = new QGridLayout;
    PonFila(*g, QStringLiteral("Parte"), CParte);
    PonFila(*g, QStringLiteral("Fichero"), ETitulo);
    PonFila(*g, QStringLiteral("Tipo"), CTipoGrafico);

    auto* imagen = new QHBoxLayout;
    imagen->addWidget(Imagen);
    imagen->addWidget(BGrafico, 0, Qt::AlignTop);
    imagen->addStretch(1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(imagen);
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    connect(BGrafico, &QPushButton::clicked, this, &THPROPIEDADESGRAFICO::BGraficoClick);
    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADESGRAFICO::BOkClick);
}

THPROPIEDADESGRAFICO::~THPROPIEDADESGRAFICO() = default;

void THPROPIEDADESGRAFICO::Prepara(TIBObjetoDisenos& objeto) {
    objeto_ = &objeto;
    Elige(*CParte, NombresDiseno::ParteToNombre(objeto.Parte));
    ETitulo->setText(objeto.text());
    // Any kind other than toGraficoSoloPantalla shows as "Siempre", and BOkClick then stores
    // toGrafico.
    Elige(*CTipoGrafico, objeto.TipoObjeto == toGraficoSoloPantalla ? kSoloPantalla : kSiempre);
}

void THPROPIEDADESGRAFICO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // activada_ limits FormActivate to the first showing; later showings keep the preview they
    // have.
    if (!activada_) FormActivate();
}

bool THPROPIEDADESGRAFICO::CargaImagen(const QString& fichero) {
    QPixmap imagen;
    // An empty name skips the load, and a failed load leaves the pixmap null, so setPixmap clears
    // the preview in both cases; the result says whether a picture was loaded.
    const bool ok = !fichero.isEmpty() && imagen.load(fichero);
    Imagen->setPixmap(imagen);
    return ok;
}

void THPROPIEDADESGRAFICO::FormActivate() {
    activada_ = true;
    // The result is ignored here, so a missing file only leaves the preview empty, with no
    // message.
    if (!ETitulo->text().isEmpty()) CargaImagen(ETitulo->text());
}

void THPROPIEDADESGRAFICO::BGraficoClick() {
    const QPoint antes = pos();
    // The dialog sits at a fixed screen position while the file dialog and any error box are open.
    move(550, 300);
    // With no hook set, the choice counts as cancelled.
    const QString elegido = EligeFichero ? EligeFichero(this, ETitulo->text()) : QString();
    if (!elegido.isEmpty()) ETitulo->setText(elegido);
    // A cancelled choice tries the name it had again.
    if (!CargaImagen(ETitulo->text()))
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se puede cargar el gráfico \"%1\"").arg(ETitulo->text()));
    // The position is restored only after the error box, if one was shown, has closed.
    move(antes);
}

void THPROPIEDADESGRAFICO::BOkClick() {
    if (objeto_) {
        TIBObjetoDisenos& o = *objeto_;
        o.Parte = ParteElegida(*CParte);
        o.TipoObjeto = CTipoGrafico->currentText() == kSoloPantalla ? toGraficoSoloPantalla : toGrafico;
        // The name is stored even when its picture failed to load.
        o.setText(ETitulo->text());
    }
    accept();
}
