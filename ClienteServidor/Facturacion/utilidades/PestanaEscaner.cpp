/*
 * Keeps one picture or one attached file under a key made of a type and a description. CargaImagen
 * reads what DMProcesos holds for the key. A scan, a chosen image or a chosen file then replaces
 * it in the tab, and Grabar stores it back as a file path. The picture's image, bytes and format
 * are set together by PonImagen and cleared by VaciaImagen; a non-empty name in EFichero takes
 * precedence over them. The dialogs and the file opener are std::function members. A left click on
 * the picture stores its pixel as company items.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QInputDialog>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasEmpresas.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FicherosEjecutables.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Prepara chooses kFiltroNomina for the kind "Nomina" and kFiltroImagen otherwise; kFiltroFicheros
// serves BuscarFicheroClick.
const QString kFiltroImagen = QStringLiteral(
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|BitMap Imagen ( *.bmp ) |*.bmp");
const QString kFiltroNomina = QStringLiteral("BitMap Imagen | *.Bmp");
const QString kFiltroFicheros = QStringLiteral("Todos los Ficheros|*.*");

// Returns the first selected existing file, or an empty string when the dialog is cancelled or
// nothing is selected; callers take that as no choice.
QString EligeEnDialogo(QWidget* padre, const QString& filtro) {
    QFileDialog d(padre);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters(PestanaEscaner::FiltrosDialogo(filtro));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

// The store's readers know these three; anything else is kept as PNG.
QString FormatoGuardado(const QByteArray& datos) {
    // The format is read from the bytes, not from the file name, so a .jpg file holding PNG data
    // is kept as PNG; an empty result makes BuscarImagenClick re-encode the image.
    QBuffer b;
    b.setData(datos);
    const QByteArray f = QImageReader(&b).format().toLower();
    if (f == "jpeg" || f == "jpg") return QStringLiteral("JPG");
    if (f == "bmp") return QStringLiteral("BMP");
    if (f == "png") return QStringLiteral("PNG");
    return {};
}

// With autoDefault off, Enter does not press whichever of these buttons last had the focus.
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setAutoDefault(false);
    b->setMinimumWidth(140);
    return b;
}

// A free-text field whose minimum width is measured in the current font's digits, so it grows with
// the user's font.
TIBEditGet* Campo(QWidget* padre, const char* nombre) {
    auto* e = new TIBEditGet(padre, tpSinPicture);
    e->setObjectName(QLatin1String(nombre));
    e->PermiteBlanco = true;
    // Room for an account code and its name.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    return e;
}

}  // namespace

ImagenEscaner::ImagenEscaner(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::CrossCursor);
}

// Only the left button emits the point; the base handler still runs for every button.
void ImagenEscaner::mousePressEvent(QMouseEvent* Evento) {
    if (Evento->button() == Qt::LeftButton) emit Pulsada(Evento->position().toPoint());
    QLabel::mousePressEvent(Evento);
}

// The dialog and opener hooks get their default behaviour before any control exists; FiltroImagen
// holds the general image filter until Prepara chooses one.
PestanaEscaner::PestanaEscaner(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma), FiltroImagen(kFiltroImagen) {
    EligeImagen = [this](const QString& filtro) { return EligeEnDialogo(this, filtro); };
    EligeFichero = [this](const QString& filtro) { return EligeEnDialogo(this, filtro); };
    AbreFichero = [](const QString& fichero) { return TIBFunciones::AbreYEspera(fichero, QString()); };
    CreaControles();
}

// Left column: the key and file fields above the buttons. Right column: the scrollable picture,
// spanning both rows and taking all spare width and height.
void PestanaEscaner::CreaControles() {
    auto* capas = new QGridLayout(this);

    auto* datos = new QGridLayout;
    ETipoGrafico = Campo(this, "ETipoGrafico");
    EDescripcionGrafico = Campo(this, "EDescripcionGrafico");
    EFichero = Campo(this, "EFichero");
    EFichero->setToolTip(QStringLiteral("Doble Click para Abrir el Fichero"));
    // Each label is its field's buddy, so the label's mnemonic moves the focus to the field.
    const auto fila = [&](int f, const QString& titulo, QWidget* control) {
        auto* etiqueta = new QLabel(titulo, this);
        etiqueta->setBuddy(control);
        datos->addWidget(etiqueta, f, 0);
        datos->addWidget(control, f, 1);
    };
    fila(0, QStringLiteral("Tipo"), ETipoGrafico);
    fila(1, QStringLiteral("Descripción"), EDescripcionGrafico);
    fila(2, QStringLiteral("Fichero"), EFichero);
    datos->setColumnStretch(1, 1);
    capas->addLayout(datos, 0, 0);

    auto* botones = new QVBoxLayout;
    BSeleccionarFuente = Boton(this, "BSeleccionarFuente", QStringLiteral("Seleccionar Fuente"));
    BEscanear = Boton(this, "BEscanear", QStringLiteral("Escanear"));
    BBuscarImagen = Boton(this, "BBuscarImagen", QStringLiteral("Buscar Imagen"));
    BBuscarFichero = Boton(this, "BBuscarFichero", QStringLiteral("Buscar Fichero"));
    BGrabar = Boton(this, "BGrabar", QStringLiteral("Grabar"));
    BBorrar = Boton(this, "BBorrar", QStringLiteral("Borrar "));
    // The four ways of getting content come first, then a gap, then storing and deleting.
    for (TIBBoton* b : {BSeleccionarFuente, BEscanear, BBuscarImagen, BBuscarFichero}) botones->addWidget(b);
    botones->addSpacing(16);
    botones->addWidget(BGrabar);
    botones->addWidget(BBorrar);
    botones->addStretch();
    capas->addLayout(botones, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* panel = new QGroupBox(QStringLiteral("Pulse DOBLE CLICK para carga de Imagen"), this);
    panel->setObjectName(QStringLiteral("PanelEscaner"));
    auto* dentro = new QVBoxLayout(panel);
    SBEscaner = new QScrollArea(panel);
    SBEscaner->setObjectName(QStringLiteral("SBEscaner"));
    SBEscaner->setBackgroundRole(QPalette::Dark);
    // Created without a parent; setWidget reparents the label, and from then on the scroll area
    // owns it.
    IEscaner = new ImagenEscaner;
    IEscaner->setObjectName(QStringLiteral("IEscaner"));
    SBEscaner->setWidget(IEscaner);
    dentro->addWidget(SBEscaner);
    capas->addWidget(panel, 0, 1, 2, 1);
    capas->setColumnStretch(1, 1);
    capas->setRowStretch(1, 1);

    // The filter catches the double click on the file name; eventFilter turns it into
    // AbreFicheroAdjunto.
    EFichero->installEventFilter(this);
    connect(IEscaner, &ImagenEscaner::Pulsada, this, &PestanaEscaner::ImagenPulsada);
    connect(BSeleccionarFuente, &QPushButton::clicked, this, &PestanaEscaner::SeleccionarFuenteClick);
    connect(BEscanear, &QPushButton::clicked, this, &PestanaEscaner::EscanearClick);
    connect(BBuscarImagen, &QPushButton::clicked, this, &PestanaEscaner::BuscarImagenClick);
    connect(BBuscarFichero, &QPushButton::clicked, this, &PestanaEscaner::BuscarFicheroClick);
    connect(BGrabar, &QPushButton::clicked, this, &PestanaEscaner::GrabarClick);
    connect(BBorrar, &QPushButton::clicked, this, &PestanaEscaner::BorrarClick);
}

QStringList PestanaEscaner::FiltrosDialogo(const QString& Filtro) {
    const QStringList partes = Filtro.split(QLatin1Char('|'));
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString mascara = partes.at(i + 1).trimmed();
        // Every file, also those without a dot.
        if (mascara == QLatin1String("*.*")) mascara = QStringLiteral("*");
        const QString texto = partes.at(i).trimmed();
        // A text that already ends in its mask is the dialog's filter as it stands.
        filtros << (texto.endsWith(QLatin1Char(')')) ? texto : texto + QStringLiteral(" (") + mascara + QLatin1Char(')'));
    }
    return filtros;
}

// Any slash or backslash makes the name a path, returned as it is. Otherwise the name is appended
// to TemporalDalmuro's folder, so "plan.pdf" becomes that folder followed by "plan.pdf".
QString PestanaEscaner::RutaFichero(const QString& Nombre) {
    if (Nombre.contains(QLatin1Char('/')) || Nombre.contains(QLatin1Char('\\'))) return Nombre;
    return TIBFunciones::TemporalDalmuro() + Nombre;
}

// The filter is set first, so the image dialog matches the kind. The tab is selected and shown,
// then the key fields are filled, and CargaImagen reads with exactly that key.
void PestanaEscaner::Prepara(const QString& TipoGrafico, const QString& Descripcion) {
    FiltroImagen = TipoGrafico == QLatin1String("Nomina") ? kFiltroNomina : kFiltroImagen;
    Forma().SeleccionaItem(QStringLiteral("Escaner"));
    Forma().Muestra(this);
    ETipoGrafico->setText(TipoGrafico);
    EDescripcionGrafico->setText(Descripcion);
    CargaImagen();
}

// Everything from the previous key is cleared first, so a key with nothing stored shows an empty
// tab. LeeGrafico hands back either a picture, with grafico set, or a file name; when there is a
// picture the name is not used.
void PestanaEscaner::CargaImagen() {
    VaciaImagen();
    EFichero->clear();
    EFichero->ICono = QIcon();
    std::unique_ptr<TGrafico> grafico;
    QString tipo;
    QString nombre;
    // Nothing stored under the key: the picture and the name stay empty.
    if (!DMProcesos().LeeGrafico(ETipoGrafico->text(), EDescripcionGrafico->text(), grafico, tipo, nombre)) return;
    if (grafico) {
        PonImagen(grafico->Imagen, grafico->Datos, grafico->Formato);
        return;
    }
    // The reader has already left its copy in the temporary folder under this name; a stored
    // path never reaches the field.
    nombre = core::NombreBase(nombre);
    EFichero->setText(nombre);
    // The icon comes from the file's copy; when the theme has no icon of that name, the standard
    // file icon is used instead.
    QString icono;
    TIBFunciones::SacaIcono(RutaFichero(nombre), &icono);
    EFichero->ICono = QIcon::fromTheme(icono, style()->standardIcon(QStyle::SP_FileIcon));
    EFichero->update();
}

// The three members always change together, so Graba writes bytes that match the shown picture.
// The label takes the image's size so the scroll area can scroll over all of it.
void PestanaEscaner::PonImagen(const QImage& Imagen, const QByteArray& Datos, const QString& Formato) {
    imagen_ = Imagen;
    datos_ = Datos;
    formato_ = Formato;
    IEscaner->setPixmap(QPixmap::fromImage(imagen_));
    IEscaner->resize(imagen_.size());
}

// Resizing to 0x0 removes the scroll range left by the last picture.
void PestanaEscaner::VaciaImagen() {
    imagen_ = QImage();
    datos_.clear();
    formato_.clear();
    IEscaner->clear();
    IEscaner->resize(0, 0);
}

void PestanaEscaner::HabilitaBotones(bool Si) {
    for (TIBBoton* b : {BSeleccionarFuente, BEscanear, BBuscarImagen, BBuscarFichero, BGrabar, BBorrar})
        b->setEnabled(Si);
}

// The list comes from Escaner. The current device is preselected when it is in the list, otherwise
// the first entry. Cancel keeps the device as it was.
void PestanaEscaner::SeleccionarFuenteClick() {
    std::vector<FuenteEscaner> fuentes;
    QString error;
    if (!Escaner.ListaFuentes(fuentes, error)) {
        core::mensaje(core::TipoMensaje::Error, error);
        return;
    }
    if (fuentes.empty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("No se ha Encontrado Ningún Escáner ..."));
        return;
    }
    QStringList nombres;
    int actual = 0;
    for (const FuenteEscaner& f : fuentes) {
        // actual takes the index the entry is about to get, before it is appended.
        if (f.Dispositivo == Escaner.Dispositivo) actual = int(nombres.size());
        nombres << f.Descripcion + QStringLiteral("  (") + f.Dispositivo + QLatin1Char(')');
    }
    QInputDialog d(this);
    d.setObjectName(QStringLiteral("DSeleccionarFuente"));
    d.setWindowTitle(QStringLiteral("Seleccionar Fuente"));
    d.setLabelText(QStringLiteral("Fuente"));
    d.setComboBoxItems(nombres);
    d.setComboBoxEditable(false);
    d.setTextValue(nombres.at(actual));
    if (Forma().EjecutaModal(d) != QDialog::Accepted) return;
    // The choice is matched back by its text, so of two identical entries the first one wins.
    const qsizetype elegida = nombres.indexOf(d.textValue());
    if (elegida >= 0) Escaner.Dispositivo = fuentes.at(size_t(elegida)).Dispositivo;
}

void PestanaEscaner::EscanearClick() {
    QByteArray png;
    QString error;
    // While Escanea runs, the buttons stay off, so no second scan, store or delete starts; they
    // come back on whatever the result.
    HabilitaBotones(false);
    const bool hecho = Escaner.Escanea(png, error);
    HabilitaBotones(true);
    if (!hecho) {
        core::mensaje(core::TipoMensaje::Error, error);
        return;
    }
    // The page is what "Grabar" stores now: a file name left in the field would win over it.
    EFichero->clear();
    EFichero->ICono = QIcon();
    PonImagen(QImage::fromData(png, "PNG"), png, QStringLiteral("PNG"));
}

// A file that cannot be opened leaves datos empty, fails as an image and gets the same message.
void PestanaEscaner::BuscarImagenClick() {
    const QString fichero = EligeImagen ? EligeImagen(FiltroImagen) : QString();
    if (fichero.isEmpty()) return;
    QFile f(fichero);
    QByteArray datos;
    if (f.open(QIODevice::ReadOnly)) datos = f.readAll();
    const QImage imagen = QImage::fromData(datos);
    if (imagen.isNull()) {
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se Puede Cargar la Imagen %1 ...").arg(QDir::toNativeSeparators(fichero)));
        return;
    }
    EFichero->clear();
    EFichero->ICono = QIcon();
    // JPG, BMP and PNG bytes are kept as read. Any other format the reader decodes is re-encoded:
    // the buffer over datos is emptied and the PNG written into it, so datos ends up holding PNG
    // bytes.
    QString formato = FormatoGuardado(datos);
    if (formato.isEmpty()) {
        QBuffer b(&datos);
        datos.clear();
        b.open(QIODevice::WriteOnly);
        imagen.save(&b, "PNG");
        formato = QStringLiteral("PNG");
    }
    PonImagen(imagen, datos, formato);
}

// Only the path is taken; a picture already in memory stays shown, but Graba stores the file,
// because a non-empty name comes first.
void PestanaEscaner::BuscarFicheroClick() {
    const QString fichero = EligeFichero ? EligeFichero(kFiltroFicheros) : QString();
    if (fichero.isEmpty()) return;
    EFichero->setText(fichero);
    EFichero->ICono = QIcon();
}

// Each part of the key must hold more than blanks.
bool PestanaEscaner::ClaveCompleta() const {
    return !ETipoGrafico->text().trimmed().isEmpty() && !EDescripcionGrafico->text().trimmed().isEmpty();
}

// Picks one source. A name in the field becomes a path through RutaFichero. Otherwise the
// picture's bytes are written to the temporary folder as "Dibujo" and that path is stored. With
// neither, nothing is touched and the result is true.
bool PestanaEscaner::Graba() {
    const QString tipo = ETipoGrafico->text();
    const QString descripcion = EDescripcionGrafico->text();
    const QString nombre = EFichero->text().trimmed();
    QString ruta;
    if (!nombre.isEmpty()) {
        // With both, the file is what stays stored: storing the picture first would only be
        // replaced, or left behind alone when the file fails.
        ruta = RutaFichero(nombre);
    } else if (TieneImagen()) {
        const QString carpeta = TIBFunciones::TemporalDalmuro();
        QDir().mkpath(carpeta);
        ruta = carpeta + QStringLiteral("Dibujo");
        // QSaveFile writes to a temporary file and renames it only on commit, so a failed write
        // leaves no half-written "Dibujo" behind.
        QSaveFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos_) != datos_.size() || !f.commit()) {
            qCWarning(lcUtilidades) << "No se pudo escribir la imagen en" << ruta << ":" << f.errorString();
            core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha Podido Grabar la Imagen ..."));
            return false;
        }
    } else {
        // GrabarClick then closes the window with nothing stored.
        return true;  // nothing to store
    }
    // The key holds one item: what was there before is replaced.
    if (!DMProcesos().GrabaGrafico(tipo, descripcion, true, ruta)) {
        core::mensaje(core::TipoMensaje::Error,
                      nombre.isEmpty() ? QStringLiteral("No se ha Podido Grabar la Imagen ...")
                                       : QStringLiteral("No se ha Podido Grabar el Fichero %1 ...").arg(nombre));
        return false;
    }
    return true;
}

void PestanaEscaner::GrabarClick() {
    if (!ClaveCompleta()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Tipo y Descripción del Gráfico Obligatorios ..."));
        return;
    }
    // A failure keeps the window open with what was scanned or chosen.
    if (Graba()) Forma().accept();
}

// The tab is cleared before the key is checked, so with an incomplete key the button only empties
// the tab.
void PestanaEscaner::BorrarClick() {
    VaciaImagen();
    EFichero->clear();
    EFichero->ICono = QIcon();
    // Nothing can be stored under an incomplete key.
    if (!ClaveCompleta()) return;
    if (!DMProcesos().BorraGrafico(ETipoGrafico->text(), EDescripcionGrafico->text()))
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha Podido Borrar el Gráfico ..."));
}

// The pixel goes to the company items NOMINAX and NOMINAY through ReglasEmpresas. A thrown error
// is logged and shown, and the success notice is skipped.
void PestanaEscaner::ImagenPulsada(QPoint Posicion) {
    try {
        ReglasEmpresas::GrabaItems(ReglasEmpresas::Almacen(DMFactu()),
                                   {{QStringLiteral("NOMINAX"), QString::number(Posicion.x())},
                                    {QStringLiteral("NOMINAY"), QString::number(Posicion.y())}});
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Coordenadas de la nómina sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Coordenadas Grabadas Correctamente ..."));
}

// An empty name does nothing; a bare name opens the copy in the temporary folder.
void PestanaEscaner::AbreFicheroAdjunto() {
    const QString nombre = EFichero->text().trimmed();
    if (nombre.isEmpty()) return;
    const QString ruta = RutaFichero(nombre);
    // A file from the store or from outside may be a program: it runs only when the user says so.
    if (core::EsEjecutable(ruta) &&
        core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("El Fichero %1 es un Programa, ¿ Desea Ejecutarlo ?").arg(core::NombreBase(ruta)),
                      core::Botones::SiNo) != core::Respuesta::Si)
        return;
    // The default hook waits for the program to finish; the focus then returns to the tab.
    if (AbreFichero) AbreFichero(ruta);
    setFocus(Qt::OtherFocusReason);
}

// The double click is consumed here, so the field does not handle it as well; every other event
// goes on to PestanaVarios.
bool PestanaEscaner::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == EFichero && Evento->type() == QEvent::MouseButtonDblClick) {
        AbreFicheroAdjunto();
        return true;
    }
    return PestanaVarios::eventFilter(Objeto, Evento);
}

// The form's entry point; it only forwards the kind and key to the tab.
void THVARIOSFACTURACION::PreparaEscaner(const QString& TipoGrafico, const QString& Descripcion) {
    TabEscaner->Prepara(TipoGrafico, Descripcion);
}
