// The article card's pictures: the picture page, stored at once under the article code, and the
// touch page's image, stored by the touch save.
#include <QColorDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/FotoArticulo.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Three entries, JPEG twice for the two extensions and BMP, for the file dialog.
const QString kFiltroFoto =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;BitMap Imagen ( *.bmp ) (*.bmp)");

// Gives a button its object name, text and a 110×30 minimum size.
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setMinimumSize(110, 30);
    return b;
}

}  // namespace

QWidget* THARTICULOS::CreaFotografia() {
    TFotografia = new QWidget;
    TFotografia->setObjectName(QStringLiteral("TFotografia"));
    auto* v = new QVBoxLayout(TFotografia);
    auto* titulo = new QLabel(QStringLiteral(" Fotografía "), TFotografia);
    IFotoArticulo = new QLabel(TFotografia);
    IFotoArticulo->setObjectName(QStringLiteral("IFotoArticulo"));
    IFotoArticulo->setToolTip(QStringLiteral("Doble Click Carga Fotografía"));
    IFotoArticulo->setFrameShape(QFrame::Box);
    IFotoArticulo->setMinimumSize(320, 240);
    IFotoArticulo->setAlignment(Qt::AlignCenter);
    IFotoArticulo->setScaledContents(true);
    BBorraFoto = Boton(TFotografia, "BBorraFoto", QStringLiteral("Borra Foto"));
    BColorera = Boton(TFotografia, "BColorera", QStringLiteral("Colorea"));
    v->addWidget(titulo);
    v->addWidget(IFotoArticulo, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BBorraFoto);
    b->addWidget(BColorera);
    v->addLayout(b);

    // The default choosers are created only here, so they exist only after the page is built;
    // tests may replace them afterwards. A cancelled file dialog gives an empty string and a
    // cancelled colour dialog an invalid colour.
    EligeFoto = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), kFiltroFoto); };
    EligeColor = [this] { return QColorDialog::getColor(Qt::white, this); };
    connect(BBorraFoto, &QPushButton::clicked, this, [this] { BBorraFotoClick(); });
    connect(BColorera, &QPushButton::clicked, this, [this] { BColoreraClick(); });
    return TFotografia;
}

void THARTICULOS::PonImagen(QLabel* control, const QImage& imagen) {
    if (imagen.isNull())
        control->clear();
    else
        control->setPixmap(QPixmap::fromImage(imagen));
}

// A missing dataset is treated as Inactive, which shows nothing on the picture page and reads the
// stored picture on the touch page.
void THARTICULOS::CargaFotografia() {
    const fb::DataSet* a = SArticulos->dataSet();
    const fb::DataSetState estado = a ? a->state() : fb::DataSetState::Inactive;
    if (PArticulos->currentWidget() == TFotografia) {
        // What is being edited may not be the stored article yet.
        PonImagen(IFotoArticulo, estado == fb::DataSetState::Browse ? FotoArticulo::Lee(CodigoActual()) : QImage());
    } else if (PArticulos->currentWidget() == TabArticulosTactil) {
        if (fotoTactilPendiente_) return;  // chosen and not saved: kept
        // A new article has no picture of its own yet.
        PonImagen(IArticuloTactil,
                  estado == fb::DataSetState::Insert ? QImage() : FotoArticulo::Lee(CodigoActual()));
    }
}

// The picture page stores under the code of a stored article only.
namespace {
// Needs a dataset that is not inserting and a non-blank code; anything else warns the user and
// refuses. An inactive dataset with a code passes.
bool ArticuloGuardado(const fb::DataSet* a, const QString& codigo) {
    if (a && a->state() != fb::DataSetState::Insert && !codigo.trimmed().isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Opción no Disponible ..."));
    return false;
}
}  // namespace

void THARTICULOS::IFotoArticuloDblClick() {
    const QString codigo = CodigoActual();
    if (!ArticuloGuardado(SArticulos->dataSet(), codigo) || !EligeFoto) return;
    const QString fichero = EligeFoto();
    if (fichero.isEmpty()) return;
    // The picture is shown from the file only when storing it succeeded.
    if (FotoArticulo::GrabaFichero(codigo, fichero)) PonImagen(IFotoArticulo, QImageReader(fichero).read());
}

void THARTICULOS::BBorraFotoClick() {
    // The screen is cleared even when the delete is refused for an unsaved article.
    IFotoArticulo->clear();
    const QString codigo = CodigoActual();
    if (ArticuloGuardado(SArticulos->dataSet(), codigo)) FotoArticulo::Borra(codigo);
}

void THARTICULOS::BColoreraClick() {
    const QString codigo = CodigoActual();
    if (!ArticuloGuardado(SArticulos->dataSet(), codigo) || !EligeColor) return;
    const QColor color = EligeColor();
    if (!color.isValid()) return;
    const QImage muestra = FotoArticulo::Muestra(color);
    // A plain sample of the chosen colour replaces the stored picture, and it is shown only if
    // storing succeeded.
    if (FotoArticulo::GrabaImagen(codigo, muestra)) PonImagen(IFotoArticulo, muestra);
}

void THARTICULOS::IArticuloTactilDblClick() {
    if (!EligeFoto) return;
    const QString fichero = EligeFoto();
    if (fichero.isEmpty()) return;
    // An unreadable file is reported and leaves the shown picture and the pending flag as they
    // were.
    const QImage imagen = QImageReader(fichero).read();
    if (imagen.isNull()) {
        qCWarning(lcMaestros) << "La imagen" << fichero << "no se puede leer";
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Imagen no Válida ...\n") + fichero);
        return;
    }
    PonImagen(IArticuloTactil, imagen);
    // Not stored here: the pending flag makes CargaFotografia keep this picture until the touch
    // save.
    fotoTactilPendiente_ = true;
}

void THARTICULOS::BSuprimeFotoClick() {
    IArticuloTactil->clear();
    // With the flag cleared, a later CargaFotografia reloads from storage, which is empty for a
    // stored article after this delete.
    fotoTactilPendiente_ = false;
    // A new article has nothing stored; its code may still be another article's.
    const fb::DataSet* a = SArticulos->dataSet();
    const QString codigo = CodigoActual();
    if (a && a->state() != fb::DataSetState::Insert && !codigo.trimmed().isEmpty()) FotoArticulo::Borra(codigo);
}

void THARTICULOS::BColorClick() {
    if (!EligeColor) return;
    const QColor color = EligeColor();
    if (!color.isValid()) return;
    const QImage muestra = FotoArticulo::Muestra(color);
    PonImagen(IArticuloTactil, muestra);
    // The sample stays pending for a new article or a failed store, and is cleared only when
    // GrabaImagen stores it at once.
    fotoTactilPendiente_ = true;
    const fb::DataSet* a = SArticulos->dataSet();
    const QString codigo = CodigoActual();
    if (a && a->state() != fb::DataSetState::Insert && !codigo.trimmed().isEmpty() &&
        FotoArticulo::GrabaImagen(codigo, muestra))
        fotoTactilPendiente_ = false;
}
