/*
 * Prints label sheets from the records of a data set. SeleccionaSalida saves the current printer
 * and applies the output dialog's choices. Imprime then sets lines and printer kind from the paper
 * and works out the character width and line height. It walks the records from the current one,
 * putting one label per copy into a buffer of positions by lines. Each full row goes out in one of
 * two ways: as text and bar codes on a canvas (preview/printer pages or label-printer pages), or
 * as matrix lines built by ComponeLinea and written to a port or a file. The per-run Ejecucion
 * holds the destination and page state, and the saved printer is put back when Imprime returns.
 */
#include "IBObjetos/print/TIBReportEtiGet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QScopeGuard>
#include <cmath>
#include <exception>
#include <memory>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/CanalMatricial.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/print/TVistaPrevia.h"

namespace {

// Compared without case; imprimeLineaGrafica uses it to decide whether a line's text is also drawn
// as a bar code.
bool EsBarras(const QString& campo) {
    static const char* const nombres[] = {"DibujoBarras",  "DibujoCodigo",         "DibujoBarras1",
                                          "DibujoBarras2", "DibujoLoteProduccion", "DibujoCodigoCuentas"};
    for (const char* n : nombres)
        if (campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The value of a design field, with the fixed words of the production fields before it.
QString ConPrefijo(const QString& campo, const QString& valor) {
    // For example the value "A1" of LoteProduccion becomes "Nº de Lote: A1"; field names not
    // listed come back unchanged.
    if (campo.compare(QLatin1String("FechaProduccion"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Producción: ") + valor;
    if (campo.compare(QLatin1String("FechaCaducidad"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" Caducidad: ") + valor;
    if (campo.compare(QLatin1String("LoteProduccion"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Nº de Lote: ") + valor;
    return valor;
}

// The print-file name typed in the save dialog: ".PRN" unless the name has it already.
QString NombreImpresion(const QString& nombre) {
    // A blank or all-space name gives "Default.PRN". The test is case-sensitive and looks anywhere
    // in the name, so "etiq.prn" becomes "etiq.prn.PRN".
    if (nombre.trimmed().isEmpty()) return QStringLiteral("Default.PRN");
    if (nombre.contains(QLatin1String(".PRN"))) return nombre;
    return nombre + QStringLiteral(".PRN");
}

}  // namespace

// ---- items

TGetCampoEtiqueta::TGetCampoEtiqueta() {
    Fuente.Name = QStringLiteral("Courier New");
    Fuente.Size = 9;
}

void TGetCampoEtiqueta::SetTipoPicture(TTipoPicture picture) {
    tipoPicture_ = picture;
    // Pictures outside the tpEuros..tpDecimal4 range leave Justificado as it was, so a later
    // non-numeric picture keeps the right justification.
    if (picture >= tpEuros && picture <= tpDecimal4) Justificado = tjDerecha;
}

QString TGetCampoEtiqueta::DisplayName() const {
    return Nombre.isEmpty() ? QStringLiteral("TGetCampoEtiqueta") : Nombre;
}

// ---- matrix line builder

void TIBReportEtiGet::ComponeLinea::Inserta(int columna, const QString& inicio, const QString& texto,
                                            const QString& fin) {
    // The codes are stored glued to the text, so Compone hands them to AjustaAnchoEpson as one
    // string.
    items_.push_back({columna, inicio + texto + fin});
}

QString TIBReportEtiGet::ComponeLinea::Compone() const {
    QString linea;
    // Each item is laid onto the line built so far, at its column, in insertion order; an empty
    // builder gives an empty line.
    for (const Item& item : items_) linea = FuncionesImpresion::AjustaAnchoEpson(item.texto, linea, item.columna);
    return linea;
}

// ---- one run

struct TIBReportEtiGet::Ejecucion {
    // Set when TipoImpresora is not tiWindows: lines then go through canal as text, and no canvas
    // exists.
    bool matriz = false;
    std::unique_ptr<TREPORTPANTALLA> pantalla;   // tsImpresora, tsPantalla
    std::unique_ptr<TDocumentoImpreso> paginas;  // the label printer's pages, or drawn for nobody
    bool ticketera = false;
    bool paginaPendiente = false;  // the next row starts a preview page
    // Counts every copy placed; while it stays 0, nothing is sent to a printer or label printer.
    int etiquetas = 0;
    CanalMatricial canal;
    std::optional<int> altoBarras;  // "Barras.Ini"
    // Unset when Barras.Ini is missing or its second line is not a number; dibujaBarras then keeps
    // its own ratio.
    std::optional<int> ratioBarras;

    // Needs pantalla or paginas. Matrix runs have neither, and only the graphic path calls this.
    TLienzo& Lienzo() { return pantalla ? pantalla->QrPrever->Canvas() : paginas->Canvas(); }
    // A big font needs more room below its line on the printer than on the preview.
    int BajadaFuenteGrande() const { return ticketera ? 20 : 12; }
};

TIBReportEtiGet::TIBReportEtiGet() {
    // Defaults for bar codes. The module and ratio that dibujaBarras sets stay on this member for
    // the labels that follow.
    barras_.SetModul(2);
    barras_.Ratio = 2.0;
    barras_.Checksum = false;
    barras_.CheckSumMethod = csmNone;
}

TIBReportEtiGet::~TIBReportEtiGet() = default;

void TIBReportEtiGet::SetGetCamposEtiqueta(const TGetCampos<TGetCampoEtiqueta>& campos) {
    // Without this guard, Clear would empty the source before it is copied.
    if (&campos == &GetCamposEtiqueta) return;
    GetCamposEtiqueta.Clear();
    // Through Assign only the name is copied; the other fields of each new item keep their
    // constructor defaults.
    for (const auto& campo : campos) GetCamposEtiqueta.Add().Assign(*campo);
}

void TIBReportEtiGet::SeleccionaSalida() {
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    // Saved so that Imprime can restore this printer when it finishes, whichever one the dialog
    // selects.
    impresoraGuardada_ = impresoras.Actual();
    cancelado_ = false;
    TSETUPIMPRESORA dialogo;
    const int resultado = EntornoImp().EjecutaDialogoSalida(dialogo);
    // Nothing resets the output first: an earlier choice stays unless a box overrides it.
    if (resultado == QDialog::Accepted) {
        impresoras.PonActual(dialogo.CImpresoras->currentIndex());
        const QString nombre = dialogo.CImpresoras->currentText().toUpper();
        // The name tests run before the check boxes, so a checked box wins. For example, a "DYMO"
        // printer with KPantalla checked ends as tiWindows and tsPantalla.
        if (nombre.contains(QLatin1String("MATRI"))) TipoImpresora = tiMatricial;
        if (nombre.contains(QLatin1String("DYMO"))) TipoSalida = tsTicketeraWindows;
        if (dialogo.KPantalla->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsPantalla;
        }
        if (dialogo.KTicketeraW->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsTicketeraWindows;
        }
    }
    // Read even when the dialog is cancelled; the file name is then set, but cancelado_ stops
    // Imprime anyway.
    if (dialogo.KFichero->isChecked()) {
        NombreFichero = NombreImpresion(dialogo.NombreFichero());
        Fichero = true;
    }
    if (resultado != QDialog::Accepted) cancelado_ = true;
}

void TIBReportEtiGet::calculaMedidas() {
    // A4 and folio keep the page size already stored (827×1169 unless a roll run changed it). The
    // ticket roll takes the current printer's page size. Other papers leave both the columns and
    // the size untouched.
    if (PapelImpresora == piA4 || PapelImpresora == piFolio) {
        ColumnasPagina = 88;
    } else if (PapelImpresora == piRolloTicketW) {
        SistemaImpresoras& impresoras = EntornoImp().Impresoras();
        const QSize pagina = impresoras.TamanoPagina(impresoras.Actual());
        anchoPagina_ = pagina.width();
        altoPagina_ = pagina.height();
        ColumnasPagina = 35;
    }
    // Rounded half to even, as the system always rounded this width.
    if (ColumnasPagina > 0) anchoCaracter_ = static_cast<int>(std::nearbyint(double(anchoPagina_) / ColumnasPagina));
    // For example, 9 rows of 8 lines on 1169 units gives 1169/72 = 16 by integer division. With no
    // lines, altoLinea_ keeps the value from the last run.
    const int lineas = int(EtiquetaVertical) * EtiquetaLinea;
    if (lineas != 0) altoLinea_ = altoPagina_ / lineas;
}

void TIBReportEtiGet::limpiaBuffer() {
    // The buffer never shrinks, but it always holds at least PorFila positions and EtiquetaLinea
    // lines, so the indexes in llenaPosicion and imprimeFila stay in range. A negative line count
    // counts as 0.
    const size_t posiciones = std::max<size_t>(buffer_.size(), size_t(PorFila()));
    const size_t lineas =
        std::max<size_t>(buffer_.empty() ? 0 : buffer_.front().size(), size_t(std::max(EtiquetaLinea, 0)));
    buffer_.resize(posiciones);
    for (auto& posicion : buffer_) {
        // Every line is reset to an empty, font-less LineaEtiqueta, so the positions left unfilled
        // on a short last row print nothing.
        posicion.assign(lineas, LineaEtiqueta{});
    }
}

void TIBReportEtiGet::llenaPosicion(int posicion) {
    fb::DataSet& ds = *TablaEtiqueta->dataSet();
    // Positions count from 1; at() throws std::out_of_range past the buffer, and Imprime's catch
    // reports it.
    auto& lineas = buffer_.at(size_t(posicion - 1));
    for (int n = 1; n <= EtiquetaLinea; ++n) {
        for (const auto& item : GetCamposEtiqueta) {
            const TGetCampoEtiqueta& campo = *item;
            // Each label line holds one LineaEtiqueta, so when several items share a line the last
            // one in the collection wins. Items on lines outside 1..EtiquetaLinea are never
            // visited.
            if (campo.Linea != n) continue;
            QString texto;
            if (!campo.ListaCamposEtiqueta.isEmpty())
                texto = ConPrefijo(campo.ListaCamposEtiqueta, ds.fieldByName(campo.ListaCamposEtiqueta).asString());
            // Fixed text replaces the field's value even when both are set.
            if (!campo.Texto.isEmpty()) texto = campo.Texto;
            LineaEtiqueta& l = lineas.at(size_t(n - 1));
            l.Texto = texto;
            l.Columna = campo.Columna;
            l.Ancho = campo.Ancho;
            l.Fuente = campo.Fuente;
            l.EpsonAncho = campo.EpsonAncho;
            l.EpsonEstilo = campo.EpsonEstilo;
            l.Justificado = campo.Justificado;
            l.TipoPicture = campo.TipoPicture();
            l.Campo = campo.ListaCamposEtiqueta.left(255);
        }
    }
}

void TIBReportEtiGet::leeBarrasIni(Ejecucion& e) const {
    const QString carpeta =
        CarpetaBarras.isEmpty() ? core::Carpetas::programa() : core::Carpetas::conBarra(CarpetaBarras);
    QFile fichero(carpeta + QStringLiteral("Barras.Ini"));
    // A missing file is not an error: both values stay unset and the built-in bar sizes apply.
    if (!fichero.exists()) return;
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcPrint) << "Barras.Ini sin leer:" << fichero.errorString();
        return;
    }
    bool ok = false;
    // The first line is the height and the second the ratio, each trimmed and parsed as an
    // integer. For example, "120" and "3" give height 120 and ratio 3; a line that fails leaves
    // only its own value unset.
    const int alto = QString::fromLatin1(fichero.readLine()).trimmed().toInt(&ok);
    if (ok) e.altoBarras = alto;
    const int ratio = QString::fromLatin1(fichero.readLine()).trimmed().toInt(&ok);
    if (ok) e.ratioBarras = ratio;
    if (!e.altoBarras || !e.ratioBarras)
        qCWarning(lcPrint) << "Barras.Ini: alto o proporción que no son números; quedan los de siempre";
}

void TIBReportEtiGet::dibujaBarras(Ejecucion& e, const QString& texto, int izquierda, int arriba) {
    TBarcodeType tipo = bcCode_2_5_interleaved;
    // An empty or unknown symbology name falls back to interleaved 2 of 5.
    if (!TBarcodeEsp::TipoDeNombre(CodigoBarras, tipo)) tipo = bcCode_2_5_interleaved;
    barras_.Typ = tipo;
    if (tipo == bcCode39) {
        barras_.SetModul(1);
        barras_.Ratio = 2.0;
    }
    barras_.Text = texto;
    barras_.Left = izquierda;
    barras_.Top = arriba;
    // The settings apply in order: base height 20, then the label-printer values, then Barras.Ini.
    // So with a label printer and a file height of 150, the height goes 20 → 200 → 150.
    barras_.Height = 20;
    if (e.ticketera) {
        barras_.Height = 200;
        barras_.Ratio = 2.0;
        barras_.SetModul(4);
    }
    if (e.altoBarras) barras_.Height = *e.altoBarras;
    if (e.ratioBarras) barras_.Ratio = *e.ratioBarras;
    // The bars must not leave their colours on the canvas for the texts that follow.
    TLienzo& lienzo = e.Lienzo();
    const TFuenteLienzo fuente = lienzo.Font;
    const TLapiz lapiz = lienzo.Pen;
    const TBrocha brocha = lienzo.Brush;
    // The canvas state is restored before rethrowing, so imprimeFila's catch ends the row with the
    // fonts and colours intact.
    try {
        barras_.DibujaCodigo(lienzo);
    } catch (...) {
        lienzo.Font = fuente;
        lienzo.Pen = lapiz;
        lienzo.Brush = brocha;
        throw;
    }
    lienzo.Font = fuente;
    lienzo.Pen = lapiz;
    lienzo.Brush = brocha;
}

void TIBReportEtiGet::imprimeLineaGrafica(Ejecucion& e, const LineaEtiqueta& l, int p, int fila, int n) {
    TLienzo& lienzo = e.Lienzo();
    // For example, a character width of 9, label width 30, position 2, column 4 and margin 1 give
    // 9×(30+4+1) = 315.
    const int izquierda = anchoCaracter_ * (EtiquetaColumna * (p - 1) + l.Columna + Margen);
    const int arriba = altoLinea_ * (EtiquetaLinea * (fila - 1) + n);
    const int derecha = izquierda + l.Ancho * anchoCaracter_;
    int abajo = arriba + altoLinea_;
    // A line without a font keeps whatever font the canvas had from the line drawn before. Sizes
    // above 13 enlarge the box downward.
    if (l.Fuente) {
        lienzo.Font = TFuenteLienzo::DeCampo(*l.Fuente);
        if (l.Fuente->Size > 13) abajo += e.BajadaFuenteGrande();
    }
    QString texto = l.Texto;
    // The bar code is drawn from the text as the handler left it.
    if (AlPintarCampo) AlPintarCampo(*this, l.Campo, texto);
    const TRect caja = Rect(izquierda, arriba, derecha, abajo);
    // An empty text would only paint its empty box white.
    if (!texto.isEmpty() && l.Campo.compare(QLatin1String("DibujoBarras"), Qt::CaseInsensitive) != 0) {
        if (l.Justificado == tjIzquierda)
            lienzo.TextRect(caja, izquierda, arriba, texto);
        else if (l.Justificado == tjDerecha)
            lienzo.TextRect(caja, derecha - lienzo.TextWidth(texto), arriba, texto);
    }
    if (EsBarras(l.Campo) && !texto.trimmed().isEmpty()) dibujaBarras(e, texto, izquierda, arriba);
}

void TIBReportEtiGet::imprimeFila(Ejecucion& e, int fila) {
    // A bad bar code or handler ends its row only; the run goes on with the next labels.
    try {
        // The new preview page opens only when a row actually prints, not when the previous page
        // fills.
        if (e.paginaPendiente) {
            e.paginaPendiente = false;
            e.pantalla->QrPrever->NewPage();
        }
        for (int n = 1; n <= EtiquetaLinea; ++n) {
            compone_.Limpia();
            // Graphic output draws each position at once. Matrix output gathers all positions of a
            // label line and writes one text line, even when it is empty, so every label keeps its
            // height in lines.
            for (int p = 1; p <= PorFila(); ++p) {
                const LineaEtiqueta& l = buffer_.at(size_t(p - 1)).at(size_t(n - 1));
                if (!e.matriz) {
                    imprimeLineaGrafica(e, l, p, fila, n);
                    continue;
                }
                if (l.Texto.isEmpty()) continue;
                QString texto = l.Texto;
                if (l.Justificado == tjIzquierda)
                    texto = texto.leftJustified(l.Ancho, u' ', true);
                else if (l.Justificado == tjDerecha)
                    texto = (QString(72, u' ') + texto).right(l.Ancho);
                // Label origin plus item column; Margen is not added on matrix output.
                compone_.Inserta(EtiquetaColumna * (p - 1) + l.Columna,
                                 FuncionesImpresion::EpsonAnchoInicio(l.EpsonAncho) +
                                     FuncionesImpresion::EpsonEstiloInicio(l.EpsonEstilo),
                                 texto,
                                 FuncionesImpresion::EpsonAnchoFin(l.EpsonAncho) +
                                     FuncionesImpresion::EpsonEstiloFin(l.EpsonEstilo));
            }
            if (e.matriz) e.canal.EscribeLinea(compone_.Compone());
        }
    } catch (const std::exception& error) {
        qCWarning(lcPrint) << "Fila de etiquetas" << fila << "sin acabar:" << error.what();
    }
}

int TIBReportEtiGet::copiasDelRegistro() {
    // The handler is expected to call PonCopias. If it does not, copias_ keeps its earlier value,
    // which starts at 1. The handler's value wins even when the data set has a Copias field.
    if (AlCargarNumeroCopias) {
        AlCargarNumeroCopias(*this);
        return copias_;
    }
    const fb::Field* campo = TablaEtiqueta->dataSet()->findField(QStringLiteral("Copias"));
    return campo ? campo->asInteger() : 1;
}

void TIBReportEtiGet::Imprime() {
    // Only SeleccionaSalida clears cancelado_, so after a cancel every Imprime does nothing until
    // the dialog is run again.
    if (cancelado_) return;
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();

    // The paper overrides the dialog's printer kind; a roll forces the label printer unless the
    // output is the preview.
    switch (PapelImpresora) {
        case piA4:
            LineaPagina = 50;
            TipoImpresora = tiWindows;
            break;
        case pi11Pulgadas:
            LineaPagina = 66;
            TipoImpresora = tiMatricial;
            break;
        case pi12Pulgadas:
            LineaPagina = 72;
            TipoImpresora = tiMatricial;
            break;
        case piRolloTicketW:
            LineaPagina = static_cast<quint16>(std::max(EtiquetaLinea, 0));
            TipoImpresora = tiWindows;
            if (TipoSalida != tsPantalla) TipoSalida = tsTicketeraWindows;
            break;
        default: break;
    }
    // The preview is always graphic. This clears the file settings on the object itself, not just
    // for this run.
    if (TipoSalida == tsPantalla) {
        TipoImpresora = tiWindows;
        NombreFichero.clear();
        Fichero = false;
    }

    const int guardada = impresoraGuardada_;
    // Declared before the try, so it runs on every return, including the early ones and those
    // after a caught exception. It acts only if SeleccionaSalida saved a printer.
    const auto restaura = qScopeGuard([&] {
        if (guardada >= 0) impresoras.PonActual(guardada);
    });
    Ejecucion e;
    try {
        fb::DataSet* ds = TablaEtiqueta ? TablaEtiqueta->dataSet() : nullptr;
        if (!ds) {
            qCWarning(lcPrint) << "Etiquetas sin registros que imprimir: no hay tabla";
            return;
        }
        // Printing starts from the current record; an already open set keeps its position.
        if (!ds->active()) ds->open();
        calculaMedidas();

        e.matriz = TipoImpresora != tiWindows;
        if (!e.matriz) {
            if (TipoSalida == tsImpresora || TipoSalida == tsPantalla) {
                e.pantalla = std::make_unique<TREPORTPANTALLA>();
                e.pantalla->QrPrever->BeginDoc();
            } else {
                e.ticketera = TipoSalida == tsTicketeraWindows;
                // Any other output has no graphic destination here: the pages go nowhere.
                const QSize tamano = e.ticketera ? impresoras.TamanoPagina(impresoras.Actual())
                                                 : QSize(impresion::AnchoA4, impresion::AltoA4);
                e.paginas = std::make_unique<TDocumentoImpreso>(tamano);
                e.paginas->NuevaPagina();
            }
            leeBarrasIni(e);
        } else {
            const bool aFichero = Fichero;
            const QString destino = aFichero
                                        ? NombreFichero
                                        : EntornoImpresion::PuertoMatricial(impresoras.NombreActual(),
                                                                            impresoras.Puerto(impresoras.Actual()));
            // On failure the run ends after the message, and the guard still restores the printer.
            if (!e.canal.Abre(aFichero ? CanalMatricial::Tipo::Fichero : CanalMatricial::Tipo::Puerto, destino)) {
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("No se puede abrir %1 ...\n%2").arg(destino, e.canal.Error()));
                return;
            }
        }

        posicion_ = 0;
        fila_ = 0;
        limpiaBuffer();

        VigilanteEscape escape;
        while (!ds->eof()) {
            // Moving to the last record does not skip it: that record still prints, and the loop
            // ends after it.
            if (escape.Pulsado() && core::mensaje(core::TipoMensaje::Confirmacion,
                                                  QStringLiteral("Esta Ud. seguro de Cancelar la Impresión ..."),
                                                  core::Botones::OkCancel) == core::Respuesta::Ok)
                ds->last();
            int copias = copiasDelRegistro();
            // Zero copies count as one. A negative count makes the loop below place no labels for
            // the record.
            if (copias == 0) copias = 1;
            for (int copia = 1; copia <= copias; ++copia) {
                ++posicion_;
                ++e.etiquetas;
                llenaPosicion(posicion_);
                // For example, with 3 across, a record with 5 copies prints one full row and
                // leaves 2 labels waiting for the next record.
                if (posicion_ >= PorFila()) {
                    ++fila_;
                    imprimeFila(e, fila_);
                    limpiaBuffer();
                    posicion_ = 0;
                    // Only the preview starts new pages by rows; the label printer's pages follow
                    // its labels instead.
                    if (fila_ >= EtiquetaVertical) {
                        fila_ = 0;
                        // Started when a label goes on it: a full last page leaves no blank one.
                        if (e.pantalla) e.paginaPendiente = true;
                    }
                }
                // One label per page: new pages come between copies and between records, never
                // after the last one, so no blank page trails.
                if (e.ticketera && copia < copias && !ds->eof()) e.paginas->NuevaPagina();
            }
            ds->next();
            if (e.ticketera && !ds->eof()) e.paginas->NuevaPagina();
        }

        // The labels of a row not filled up print too, on every output.
        if (posicion_ > 0) {
            ++fila_;
            imprimeFila(e, fila_);
            limpiaBuffer();
            posicion_ = 0;
        }

        if (e.pantalla) {
            e.pantalla->QrPrever->EndDoc();
            // The preview is shown, the printer prints only when labels exist, and matrix output
            // is finished by closing the channel, whose failure is reported.
            if (TipoSalida == tsPantalla)
                e.pantalla->MuestraResultado();
            else if (e.etiquetas > 0 && !e.pantalla->QrPrever->Print())
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("Error al imprimir en %1 ...\n%2")
                                  .arg(impresoras.NombreActual(), e.pantalla->QrPrever->UltimoError()));
        } else if (e.ticketera && e.etiquetas > 0) {
            QString error;
            if (!impresoras.ImprimePaginas(impresoras.Actual(), *e.paginas, 0, -1, &error))
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("Error al imprimir en %1 ...\n%2").arg(impresoras.NombreActual(), error));
        } else if (e.matriz && !e.canal.Cierra()) {
            core::mensaje(core::TipoMensaje::Error,
                          QStringLiteral("Error al imprimir en %1 ...\n%2").arg(e.canal.Destino(), e.canal.Error()));
        }
    } catch (const std::exception& error) {
        // A design field the records lack, or a record that cannot be read: the run ends here.
        qCWarning(lcPrint) << "Etiquetas sin acabar:" << error.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(error.what()));
    }
}
