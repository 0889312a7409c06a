// The designer's design: reading the stored rows onto the canvas, laying the page out for its
// paper, the body-line markers, the page and label dialogs, and the save that rewrites the
// whole design in one transaction.
#include <QLabel>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"

namespace {

// The Parte value of every page, option and label row that a save writes.
const QString kConfiguracion = QStringLiteral("Configuracion");

// Rows keep Windows colour values, 0x00BBGGRR, as decimal text.
QColor ColorDeWindows(int valor) { return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF); }
// Inverse of ColorDeWindows, and alpha is dropped. For example, pure red (255,0,0) becomes "255"
// and pure blue becomes "16711680".
QString ColorAWindows(const QColor& c) { return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// Turns the font's four style switches into the flag set that EstiloToTexto writes to the
// FontStyle column.
TEstilosFuente EstilosDe(const QFont& f) {
    TEstilosFuente e;
    if (f.bold()) e |= efNegrita;
    if (f.italic()) e |= efItalica;
    if (f.underline()) e |= efSubRayado;
    if (f.strikeOut()) e |= efTachado;
    return e;
}

// Only these four Objeto names become canvas objects. Boxes and Configuracion items are handled by
// the other loops of CargaFilas.
bool EsObjetoColocable(const QString& objeto) {
    return objeto == QLatin1String("Campo Tabla") || objeto == QLatin1String("Texto") ||
           objeto == QLatin1String("Grafico") || objeto == QLatin1String("GraficoSoloPantalla");
}

// Builds a Configuracion row with only its name set. FilasDiseno stamps the design key onto it at
// the end.
FilaDiseno Item(const QString& objeto) {
    FilaDiseno f;
    f.Parte = kConfiguracion;
    f.Objeto = objeto;
    return f;
}

FilaDiseno ItemTexto(const QString& objeto, const QString& texto) {
    FilaDiseno f = Item(objeto);
    f.Texto = texto;
    return f;
}

// Arriba carries the marker's canvas height for the two body-line rows; all other items leave it
// at 0.
FilaDiseno ItemAncho(const QString& objeto, int ancho, int arriba = 0) {
    FilaDiseno f = Item(objeto);
    f.Ancho = ancho;
    f.Arriba = arriba;
    return f;
}

// The text of an error as the user should read it.
QString TextoError(const std::exception& e) {
    // Database errors show their own message text. Any other exception shows what() decoded as
    // UTF-8.
    if (const auto* fbError = dynamic_cast<const fb::Error*>(&e)) return fbError->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

// The form keeps Formato as text, but the key holds it as an integer converted by TextoToEntero.
// Reading and saving therefore use the same key.
ClaveDiseno THDISENODOCUMENTOSVISUAL::Clave() const {
    return ClaveDiseno{Genero, Documento, TIBFunciones::TextoToEntero(Formato)};
}

// ---- reading

void THDISENODOCUMENTOSVISUAL::CargaPagina() {
    // On a failed read the error is logged and shown, and the grid keeps its current paper and
    // size.
    std::vector<FilaDiseno> items;
    try {
        items = AlmacenDisenos(DMFactu().DataFactu).LeeItems(Clave());
    } catch (const std::exception& e) {
        qCWarning(lcDisenos) << "Lectura de la página del diseño" << Documento << Formato << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, TextoError(e));
        return;
    }
    AplicaItemsPagina(items);
}

// Each known item name overwrites its page field and unknown names are ignored. The paper starts
// as the grid's current one, so items without a PapelImpresora row keep that paper. The grid is
// then resized for the paper and the canvas follows.
void THDISENODOCUMENTOSVISUAL::AplicaItemsPagina(const std::vector<FilaDiseno>& items) {
    TPapelImpresora papel = cuadricula_->PapelImpresora();
    for (const FilaDiseno& f : items) {
        const QString& n = f.Objeto;
        if (n == QLatin1String("AlturaPaginaPixels"))
            AlturaPaginaPixels = f.Ancho;
        else if (n == QLatin1String("AlturaPaginaFilas"))
            AlturaPaginaFilas = f.Ancho;
        else if (n == QLatin1String("PrimeraLineas"))
            PrimeraLineas = f.Ancho;
        else if (n == QLatin1String("UltimaLineas"))
            UltimaLineas = f.Ancho;
        else if (n == QLatin1String("AnchuraColumnas"))
            AnchuraColumnas = f.Ancho;
        else if (n == QLatin1String("PapelImpresora"))
            papel = TIBFunciones::NombreToPapel(f.Texto);
    }
    cuadricula_->PonPapelImpresora(papel);
    cuadricula_->resize(PapelesDiseno::AnchoComponente(papel),
                        PapelesDiseno::AltoComponente(papel, cuadricula_->AltoPagina()));
    // AlturaPaginaFilas ends as the grid's row count after the paper's limits are applied, so it
    // replaces the stored AlturaPaginaFilas value read above.
    int filas = cuadricula_->Filas();
    PapelesDiseno::AplicaTopes(papel, filas, PrimeraLineas, UltimaLineas);
    AlturaPaginaFilas = filas;
    cuadricula_->update();
    DimensionaLienzo();
}

void THDISENODOCUMENTOSVISUAL::CargaDiseno() {
    // Because the flag is set before the read, a failed read is not tried again at the next
    // activation.
    activado_ = true;  // read once per opening, whoever asks first
    std::vector<FilaDiseno> filas;
    try {
        filas = AlmacenDisenos(DMFactu().DataFactu).Lee(Clave());
    } catch (const std::exception& e) {
        qCWarning(lcDisenos) << "Lectura del diseño" << Documento << Formato << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, TextoError(e));
        return;
    }
    // The page first, so that the objects land on the cells of the design's own paper.
    std::vector<FilaDiseno> items;
    for (const FilaDiseno& f : filas) {
        if (f.EsItem()) items.push_back(f);
    }
    AplicaItemsPagina(items);
    // Rows go on before the markers because the page items have just set PrimeraLineas and
    // UltimaLineas, which ColocaMarcadores turns into heights.
    CargaFilas(filas);
    ColocaMarcadores();
}

// Makes three passes over the same rows: boxes, then objects, then options and label values. Rows
// take free slots, so calling this on a canvas that already holds items adds to them rather than
// replacing them. Past 200 boxes or objects, the rest are not shown.
void THDISENODOCUMENTOSVISUAL::CargaFilas(const std::vector<FilaDiseno>& filas) {
    // The page is sized first so that the AnchoColumna and AltoLinea used below match the paper.
    cuadricula_->DimensionaPagina();
    const int cw = cuadricula_->AnchoColumna;
    const int lh = cuadricula_->AltoLinea;

    for (const FilaDiseno& f : filas) {
        if (!f.EsCuadro()) continue;
        const int slot = PrimerDibujoLibre();
        if (slot == 0) break;  // only 200 boxes fit
        TIBDibujoDisenos* d = CreaCuadro(slot);
        d->setObjectName(QStringLiteral("Cuadro%1").arg(slot, 3, 10, QLatin1Char('0')));
        d->Parte = NombresDiseno::NombreToParte(f.Parte);
        d->setGeometry(GeometriaDiseno::RectCuadro(f));
        d->PonTipoCuadro(TIBFunciones::NombreToCuadro(f.CuadroEstilo));
        d->Lapiz = f.CuadroLapiz;
        d->PonSombra(f.CuadroSombra);
        d->Color = ColorDeWindows(TIBFunciones::TextoToEntero(f.Color));
        d->show();
    }

    for (const FilaDiseno& f : filas) {
        // A placeable row whose NombreCampo is Documento is not put on the canvas.
        if (!EsObjetoColocable(f.Objeto) || f.NombreCampo == QLatin1String("Documento")) continue;
        const int slot = PrimerObjetoLibre();
        if (slot == 0) break;  // only 200 objects fit
        TIBObjetoDisenos* o = CreaObjeto(slot);
        o->TipoObjeto = NombresDiseno::NombreToObjeto(f.Objeto);
        o->Parte = NombresDiseno::NombreToParte(f.Parte);
        o->PonTabla(f.TablaFuente);
        o->PonCampo(f.NombreCampo);
        o->Picture = TIBFunciones::NombreToPicture(f.TipoPicture);
        o->Justificado = TIBFunciones::NombreToJustificado(f.Justificado);
        o->setAlignment((o->Justificado == tjDerecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        o->setText(f.Texto);
        QFont fuente(f.FontName);
        // A size of 0 or less keeps QFont's default point size.
        if (f.FontSize > 0) fuente.setPointSize(f.FontSize);
        const TEstilosFuente estilos = TIBFunciones::TextoToEstilo(f.FontStyle);
        fuente.setBold(estilos.testFlag(efNegrita));
        fuente.setItalic(estilos.testFlag(efItalica));
        fuente.setUnderline(estilos.testFlag(efSubRayado));
        fuente.setStrikeOut(estilos.testFlag(efTachado));
        o->setFont(fuente);
        // A stored 0 keeps the black set by CreaObjeto; any other value replaces it.
        if (const int color = TIBFunciones::TextoToEntero(f.Color); color != 0) {
            QPalette paleta = o->palette();
            paleta.setColor(QPalette::WindowText, ColorDeWindows(color));
            o->setPalette(paleta);
        }
        o->PonEpsonEstilo(f.EpsonEstilo);
        o->PonEpsonAncho(f.EpsonAncho);
        o->Columna = f.Columna;
        o->Fila = f.Linea;
        o->Anchura = f.Ancho;
        // Objects are placed from line, column and width using the grid's current cell sizes, not
        // from stored pixel edges. This way they follow the cells of the paper applied above.
        o->setGeometry(GeometriaDiseno::RectObjeto(f.Linea, f.Columna, f.Ancho, cw, lh));
        o->show();
    }

    // Option texts are cut to their field lengths: two characters for the first three options and
    // thirty for Acumular and OrdenarLineas. PapelImpresora is read again here, this time as the
    // label's paper.
    for (const FilaDiseno& f : filas) {
        const QString& n = f.Objeto;
        if (n == QLatin1String("IncluirAlbaranes"))
            Opciones.IncluirAlbaranes = f.Texto.left(2);
        else if (n == QLatin1String("IncluirContenedores"))
            Opciones.IncluirContenedores = f.Texto.left(2);
        else if (n == QLatin1String("ProteccionDatos"))
            Opciones.ProteccionDatos = f.Texto.left(2);
        else if (n == QLatin1String("Acumular"))
            Opciones.Acumular = f.Texto.left(30);
        else if (n == QLatin1String("OrdenarLineas"))
            Opciones.OrdenarLineas = f.Texto.left(30);
        else if (n == QLatin1String("EtiquetaHorizontal"))
            Etiqueta.Horizontal = TIBFunciones::TextoToEntero(f.Texto);
        else if (n == QLatin1String("EtiquetaVertical"))
            Etiqueta.Vertical = TIBFunciones::TextoToEntero(f.Texto);
        else if (n == QLatin1String("EtiquetaLinea"))
            Etiqueta.Linea = TIBFunciones::TextoToEntero(f.Texto);
        else if (n == QLatin1String("EtiquetaColumna"))
            Etiqueta.Columna = TIBFunciones::TextoToEntero(f.Texto);
        else if (n == QLatin1String("Margen"))
            Etiqueta.Margen = TIBFunciones::TextoToEntero(f.Texto);
        else if (n == QLatin1String("PapelImpresora"))
            Etiqueta.Papel = TIBFunciones::NombreToPapel(f.Texto);
        else if (n == QLatin1String("CodigoBarras"))
            Etiqueta.CodigoBarras = f.Texto;
    }
}

// ---- page layout and markers

void THDISENODOCUMENTOSVISUAL::ReajustaFilas() {
    // Only when the grid's row count differs from AlturaPaginaFilas is the grid repainted and
    // every object snapped again.
    if (cuadricula_->Filas() == AlturaPaginaFilas) return;
    cuadricula_->update();
    for (int s = 1; s <= MaxSlots; ++s) {
        if (objetos_[s]) AjustaUno(*objetos_[s]);
    }
}

// A marker's y is the top of its body line. For example, PrimeraLineas 25 with AltoLinea 16 and
// the grid at y 20 gives 24*16 + 20 = 404. LeeMarcadores inverts this.
void THDISENODOCUMENTOSVISUAL::ColocaMarcadores() {
    cuadricula_->ColocaMarcadores();  // puts them on the canvas the first time
    const int lh = cuadricula_->AltoLinea;
    const int arriba = cuadricula_->y();
    cuadricula_->MarcadorPrimera->move(cuadricula_->MarcadorPrimera->x(), (PrimeraLineas - 1) * lh + arriba);
    cuadricula_->AjustaPrimera();
    cuadricula_->MarcadorUltima->move(cuadricula_->MarcadorUltima->x(), (UltimaLineas - 1) * lh + arriba);
    cuadricula_->AjustaUltima();
}

void THDISENODOCUMENTOSVISUAL::LeeMarcadores() {
    const int lh = std::max<int>(1, cuadricula_->AltoLinea);
    PrimeraLineas = (cuadricula_->MarcadorPrimera->y() - cuadricula_->y()) / lh + 1;
    UltimaLineas = (cuadricula_->MarcadorUltima->y() - cuadricula_->y()) / lh + 1;
}

void THDISENODOCUMENTOSVISUAL::BConfiguracionClick() {
    // When a document has both dialogs the page dialog wins. A document with neither ignores the
    // button.
    const bool pagina = PapelesDiseno::TieneDialogoPagina(Documento);
    const bool etiqueta = !pagina && PapelesDiseno::TieneDialogoEtiqueta(Documento);
    if (!pagina && !etiqueta) return;
    VaAlOrigen();
    cuadricula_->update();
    // The dialogs show the body lines where the markers stand now, not where they were read.
    LeeMarcadores();
    if (pagina)
        ConfiguraPagina();
    else
        ConfiguraEtiqueta();
}

void THDISENODOCUMENTOSVISUAL::ConfiguraPagina() {
    // The dialog edits copies, so Cancelar leaves every form value as it was.
    ValoresPagina v;
    v.Medida = AlturaPaginaPixels;
    v.Filas = cuadricula_->Filas();
    v.Columnas = cuadricula_->Columnas();
    v.PrimeraLinea = PrimeraLineas;
    v.UltimaLinea = UltimaLineas;
    v.Formato = TIBFunciones::TextoToEntero(Formato);
    v.Papel = cuadricula_->PapelImpresora();
    OpcionesDiseno opciones = Opciones;
    if (!AbreConfiguracionPagina || !AbreConfiguracionPagina(v, opciones)) return;  // "Cancelar": nothing changes
    Opciones = opciones;
    AlturaPaginaPixels = v.Medida;
    AlturaPaginaFilas = v.Filas;
    AnchuraColumnas = v.Columnas;
    PrimeraLineas = v.PrimeraLinea;
    UltimaLineas = v.UltimaLinea;
    // The paper is set before the layout steps. The row count shown, the canvas size, the object
    // snapping and the markers are then recomputed from the new values in that order.
    cuadricula_->PonPapelImpresora(v.Papel);
    Formato = QString::number(v.Formato);
    PonTituloPagina(Documento + QLatin1Char(' ') + Formato + QLatin1Char(' ') + TIBFunciones::PapelToNombre(v.Papel));
    MuestraLineasPagina(AlturaPaginaFilas);
    DimensionaLienzo();
    ReajustaFilas();
    ColocaMarcadores();
    Modificado = true;
}

void THDISENODOCUMENTOSVISUAL::ConfiguraEtiqueta() {
    // Label values get their own copy for Cancelar. After acceptance, objects are snapped again
    // only if the row count changed, and the markers are placed anew.
    ValoresEtiqueta e = Etiqueta;
    if (!AbreConfiguracionEtiqueta || !AbreConfiguracionEtiqueta(e)) return;
    Etiqueta = e;
    ReajustaFilas();
    ColocaMarcadores();
    Modificado = true;
}

// ---- saving

std::vector<FilaDiseno> THDISENODOCUMENTOSVISUAL::FilasDiseno() {
    // The markers are read first so that the body-line rows carry where the user left them.
    LeeMarcadores();
    std::vector<FilaDiseno> filas;

    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBObjetoDisenos* o = objetos_[s];
        if (!o || o->Columna <= 0 || o->Fila <= 0) continue;  // never placed
        FilaDiseno f;
        f.Parte = NombresDiseno::ParteToNombre(o->Parte);
        f.Objeto = NombresDiseno::ObjetoToNombre(o->TipoObjeto);
        f.TablaFuente = o->Tabla();
        f.NombreCampo = o->Campo();
        f.TipoPicture = TIBFunciones::PictureToNombre(o->Picture);
        f.Justificado = TIBFunciones::JustificadoToNombre(o->Justificado);
        f.Texto = o->text();
        f.Columna = o->Columna;
        f.Linea = o->Fila;
        GeometriaDiseno::PonBordes(f, o->geometry());
        const QFont fuente = o->font();
        f.FontName = fuente.family();
        f.FontSize = fuente.pointSize();
        f.Color = ColorAWindows(o->palette().color(QPalette::WindowText));
        f.Ancho = o->Anchura;
        f.FontStyle = TIBFunciones::EstiloToTexto(EstilosDe(fuente));
        f.EpsonAncho = o->EpsonAncho();
        f.EpsonEstilo = o->EpsonEstilo();
        filas.push_back(f);
    }

    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBDibujoDisenos* d = dibujos_[s];
        // Boxes with x, y or width of 0 or less are not written, and that includes one still
        // waiting at the origin.
        if (!d || d->y() <= 0 || d->x() <= 0 || d->width() <= 0) continue;
        FilaDiseno f;
        f.Parte = NombresDiseno::ParteToNombre(d->Parte);
        f.Objeto = NombresDiseno::ObjetoToNombre(toCuadro);
        GeometriaDiseno::PonBordes(f, d->geometry());
        f.CuadroLapiz = d->Lapiz;
        f.CuadroSombra = d->Sombra();
        f.CuadroEstilo = TIBFunciones::CuadroToNombre(d->TipoCuadro());
        f.Color = ColorAWindows(d->Color);
        filas.push_back(f);
    }

    // The five option rows are always written. The six label rows are written only when EsEtiqueta
    // accepts the document.
    filas.push_back(ItemTexto(QStringLiteral("IncluirAlbaranes"), Opciones.IncluirAlbaranes));
    filas.push_back(ItemTexto(QStringLiteral("Acumular"), Opciones.Acumular));
    filas.push_back(ItemTexto(QStringLiteral("OrdenarLineas"), Opciones.OrdenarLineas));
    filas.push_back(ItemTexto(QStringLiteral("IncluirContenedores"), Opciones.IncluirContenedores));
    filas.push_back(ItemTexto(QStringLiteral("ProteccionDatos"), Opciones.ProteccionDatos));

    if (NombresDiseno::EsEtiqueta(Documento)) {
        filas.push_back(ItemTexto(QStringLiteral("EtiquetaHorizontal"), QString::number(Etiqueta.Horizontal)));
        filas.push_back(ItemTexto(QStringLiteral("EtiquetaVertical"), QString::number(Etiqueta.Vertical)));
        filas.push_back(ItemTexto(QStringLiteral("EtiquetaLinea"), QString::number(Etiqueta.Linea)));
        filas.push_back(ItemTexto(QStringLiteral("EtiquetaColumna"), QString::number(Etiqueta.Columna)));
        filas.push_back(ItemTexto(QStringLiteral("CodigoBarras"), Etiqueta.CodigoBarras));
        filas.push_back(ItemTexto(QStringLiteral("Margen"), QString::number(Etiqueta.Margen)));
    }

    filas.push_back(ItemAncho(QStringLiteral("AlturaPaginaPixels"), AlturaPaginaPixels));
    filas.push_back(ItemAncho(QStringLiteral("AlturaPaginaFilas"), AlturaPaginaFilas));
    // Besides the line number, the two body-line rows keep the marker's canvas y in Arriba.
    filas.push_back(ItemAncho(QStringLiteral("PrimeraLineas"), PrimeraLineas, cuadricula_->MarcadorPrimera->y()));
    filas.push_back(ItemAncho(QStringLiteral("UltimaLineas"), UltimaLineas, cuadricula_->MarcadorUltima->y()));
    filas.push_back(ItemAncho(QStringLiteral("AnchuraColumnas"), AnchuraColumnas));
    filas.push_back(
        ItemTexto(QStringLiteral("PapelImpresora"), TIBFunciones::PapelToNombre(cuadricula_->PapelImpresora())));

    const ClaveDiseno clave = Clave();
    // The key is stamped on every row last, so the builders above need not set it.
    for (FilaDiseno& f : filas) {
        f.Genero = clave.Genero;
        f.Documento = clave.Documento;
        f.Formato = clave.Formato;
    }
    return filas;
}

bool THDISENODOCUMENTOSVISUAL::GrabaDiseno() {
    // The canvas is taken to its origin and repainted before the rows are built, as
    // BConfiguracionClick does. The wait cursor is reset on both the failure and the success path.
    CursorPantalla::Pon(Qt::WaitCursor);
    VaAlOrigen();
    cuadricula_->update();
    const std::vector<FilaDiseno> filas = FilasDiseno();
    try {
        // One transaction: a refused row leaves the stored design as it was.
        AlmacenDisenos(DMFactu().DataFactu).Graba(Clave(), filas);
    } catch (const std::exception& e) {
        CursorPantalla::Pon(Qt::ArrowCursor);
        qCWarning(lcDisenos) << "Grabación del diseño" << Genero << Documento << Formato << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, TextoError(e));
        // On failure Modificado stays set, so the close question still has unsaved changes to ask
        // about.
        return false;
    }
    CursorPantalla::Pon(Qt::ArrowCursor);
    Modificado = false;
    TIBFunciones::MensajeAviso(QStringLiteral("Diseño Grabado Satisfactoriamente ..."));
    return true;
}

// The result is dropped because GrabaDiseno has already shown any error.
void THDISENODOCUMENTOSVISUAL::BGrabarClick() { GrabaDiseno(); }
