// The document printer's run: every header record as one document in its copies, header rows on
// every page, body lines with page breaks, free lines of the forms, the end of the body and the
// footer, drawn on the preview or a PDF, or written as text rows to a port, a file or a workbook.
#include <QFile>
#include <QImage>
#include <cmath>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ImporteEnLetras.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/print/CanalMatricial.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TVistaPrevia.h"

namespace {

// Starts the control sequences that free lines put around their text on a printer port.
const QChar ESC(0x1B);

// Only these meta types count as numbers: a value held as text, even "0", is parsed by ANumero
// through TextoToReal and escapes the zero blanking of textoFormateado.
bool EsNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

// An invalid value prints as nothing; floating values go through fb::Value so their decimals
// follow the system's separator, and every other kind uses QVariant's own conversion.
QString ATexto(const QVariant& v) {
    if (!v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return fb::Value(v.toDouble()).asString();  // the system's "," decimals
    return v.toString();
}

double ANumero(const QVariant& v) {
    return EsNumero(v) ? v.toDouble() : TIBFunciones::TextoToReal(ATexto(v).trimmed());
}

// Halves away from zero, as the centring of the printed texts rounds.
int Mitad(int valor) { return static_cast<int>(std::lround(valor / 2.0)); }

// A box whose colour converts to black is filled white; any other colour fills the box as it is.
QColor Relleno(const TFuenteCampo& fuente) {
    const QColor color = TFuenteLienzo::DeCampo(fuente).Color;
    return color == QColor(Qt::black) ? QColor(Qt::white) : color;
}

bool EsRollo(TPapelImpresora papel) { return papel == piRolloTicket || papel == piRolloTicketW; }

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

}  // namespace

// Built by Imprime for one run and reset when it ends, so lienzo(), the free-line methods and the
// drawing helpers find no state outside a run. iniciaSalida sets the kind flags once: grafico and
// matricial are opposite, pdf and vista split grafico, and excel and ficheroTexto split matricial,
// leaving a printer port when both are false.
struct TIBReportDocGet::Estado {
    fb::DataSet* cabecera = nullptr;
    fb::DataSet* lineas = nullptr;
    fb::DataSet* pie = nullptr;
    bool grafico = false;    // preview kinds and PDF
    bool pdf = false;
    bool vista = false;      // preview kinds
    bool matricial = false;  // port, print file or workbook
    bool ficheroTexto = false;
    bool excel = false;
    int ultimaCabecera = 0;
    bool finCopia = false;  // Esc confirmed: the copy ends after the current line
    CanalMatricial canal;
    VigilanteEscape escape;
};

TIBReportDocGet::TIBReportDocGet()
    : pdf_(std::make_unique<TRolePDF>()), barras_(std::make_unique<TBarcodeEsp>()) {
    barras_->SetModul(2);
    barras_->Ratio = 2.0;
    barras_->Checksum = false;
}

TIBReportDocGet::~TIBReportDocGet() {
    // EsExcel stays set after a spreadsheet run, because iniciaExcel sets it, so the shared
    // workbook closes when this printer goes.
    if (EsExcel) EntornoImp().HojaCalculo().Cierra();
}

fb::DataSet* TIBReportDocGet::conjunto(FuenteDatos* fuente) const { return fuente ? fuente->dataSet() : nullptr; }

// On graphic output the first body row starts at the top of the first line item in collection
// order; with no line items it starts at pixel 0.
int TIBReportDocGet::primeraArribaLinea() const {
    return GetCamposLinea.Count() > 0 ? GetCamposLinea[0].Coordenadas.Arriba : 0;
}

TLienzo* TIBReportDocGet::lienzo() {
    if (!estado_) return nullptr;
    // A PDF run draws on the PDF canvas and a preview run on the preview's; matrix output has no
    // canvas, so every drawing helper skips its work there.
    if (estado_->pdf) return &pdf_->Canvas();
    if (estado_->vista && vista_) return &vista_->QrPrever->Canvas();
    return nullptr;
}

void TIBReportDocGet::nuevaPaginaGrafica() {
    if (estado_->pdf)
        pdf_->NewPage();
    else if (vista_)
        vista_->QrPrever->NewPage();
}

// ---- the run

void TIBReportDocGet::Imprime() {
    Terminado = false;
    Impreso = false;
    if (Cancelado) return;
    // The Windows ticket printer has its own run and uses neither Estado nor CalculaGeometria.
    if (TipoSalida == tsTicketeraWindows) {
        imprimeTicketWindows();
        return;
    }
    try {
        if (PDFSilencioso) TipoSalida = tsPDF;
        // Screen and PDF output clear the file settings, so Fichero below only turns printer
        // output into text rows, and terminaSalida opens no file afterwards.
        if (TipoSalida == tsPantalla || TipoSalida == tsPDF) {
            TipoImpresora = tiWindows;
            NombreFichero.clear();
            Fichero = false;
        }
        // A silent run takes the environment's PDF name; a name already set is kept and not opened
        // afterwards; otherwise the user is asked, and typing "Factura" gives "Factura.pdf" under
        // My Documents, opened once written.
        if (TipoSalida == tsPDF) {
            if (PDFSilencioso) {
                pdf_->FileName = EntornoImpresion::PdfSilencioso();
                pdf_->AutoLaunch = false;
            } else if (!pdf_->FileName.isEmpty()) {
                pdf_->AutoLaunch = false;
            } else {
                QString nombre = QStringLiteral("Fichero_PDF");
                // The input box gives its default back when cancelled.
                if (!EntornoImp().PideTextoUsuario(QStringLiteral("En el Directorio Mis Documentos"),
                                                   QStringLiteral("Nombre Fichero Pdf"), nombre))
                    nombre = QStringLiteral("Fichero_PDF");
                pdf_->FileName = TIBFunciones::MisDocumentos() + u'/' + nombre + QStringLiteral(".pdf");
                pdf_->AutoLaunch = true;
            }
        }
        if (Fichero) {
            TipoSalida = tsFichero;
            TipoImpresora = tiMatricial;
        }

        estado_ = std::make_unique<Estado>();
        Estado& e = *estado_;
        e.cabecera = conjunto(TablaCabecera);
        e.lineas = conjunto(TablaLinea);
        e.pie = conjunto(TablaPie);
        for (fb::DataSet* ds : {e.cabecera, e.lineas, e.pie})
            if (ds && !ds->active()) ds->open();
        CalculaGeometria();
        // Header rows run from 1 to the row before the body: with Lineas1Cuerpo 15, rows 1 to 14.
        e.ultimaCabecera = Lineas1Cuerpo - 1;
        if (EsRollo(PapelImpresora)) {
            // The body of a roll never fills: the footer follows the last line.
            LineasUCuerpo = 1000;
            // pie shifts the footer rows of a Windows roll; Tag keeps the designed rows so each
            // document starts from them again.
            if (PapelImpresora == piRolloTicketW)
                for (const auto& campo : GetCamposPie) campo->Tag = campo->Linea;
        }
        if (!iniciaSalida()) {
            estado_.reset();
            return;
        }
        PaginaActual = 0;
        // Without a header dataset no document is printed, but the output is still closed and the
        // flags set.
        if (e.cabecera) {
            if (e.lineas)
                imprimeConLineas();
            else
                imprimeSinLineas();
        }
        terminaSalida();
    } catch (const std::exception& error) {
        // A field the design names and the data lacks, a dataset that cannot open: the run stops.
        if (estado_ && estado_->canal.Abierto() && !estado_->canal.Cierra())
            qCWarning(lcPrint) << "Canal de impresión" << estado_->canal.Destino() << estado_->canal.Error();
        // The error reaches the user after the channel is closed; Terminado stays false.
        Aviso(QString::fromUtf8(error.what()));
    }
    estado_.reset();
}

// The kind follows TipoImpresora alone: a Windows type with printer output still becomes a preview
// run, whose pages terminaSalida sends to the printer.
bool TIBReportDocGet::iniciaSalida() {
    Estado& e = *estado_;
    e.matricial = TipoImpresora == tiMatricial;
    e.grafico = !e.matricial;
    e.pdf = e.grafico && TipoSalida == tsPDF;
    e.vista = e.grafico && !e.pdf;
    e.excel = e.matricial && EsExcel;
    e.ficheroTexto = e.matricial && Fichero && !EsExcel;
    buffer_.clear();
    cadena_.Limpia();
    if (e.vista) {
        vista_ = std::make_unique<TREPORTPANTALLA>();
        vista_->QrPrever->BeginDoc();
    } else if (e.pdf) {
        pdf_->BeginDoc();
    } else if (e.excel) {
        iniciaExcel();
    } else {
        CanalMatricial::Tipo tipo = CanalMatricial::Tipo::Fichero;
        QString destino = NombreFichero;
        // Without a file the channel writes to the current printer's port, or its name when it has
        // none, and PaginaCodigos leaves letter conversion to the printer; a print file keeps the
        // OEM conversion of piezaMatricial.
        if (!Fichero) {
            SistemaImpresoras& impresoras = EntornoImp().Impresoras();
            const QString nombre = impresoras.NombreActual();
            QString puerto = impresoras.Puerto(impresoras.Actual());
            if (puerto.isEmpty()) puerto = nombre;
            tipo = CanalMatricial::Tipo::Puerto;
            destino = EntornoImpresion::PuertoMatricial(nombre, puerto);
            e.canal.PaginaCodigos = true;
        }
        if (!e.canal.Abre(tipo, destino)) {
            Aviso(QStringLiteral("Error de Entrada/Salida en %1: %2 ...").arg(destino, e.canal.Error()));
            return false;
        }
    }
    return true;
}

void TIBReportDocGet::terminaSalida() {
    Estado& e = *estado_;
    if (e.vista) {
        vista_->QrPrever->EndDoc();
        if (TipoSalida == tsPantalla) {
            vista_->MuestraResultado();
            // Only looking at the pages prints nothing; printing them or a PDF from there does.
            Impreso = vista_->Impreso();
        } else if (TipoSalida == tsImpresora) {
            // Printer output sends the previewed pages to the printer; only success counts as
            // printed.
            if (vista_->QrPrever->Print())
                Impreso = true;
            else
                Aviso(QStringLiteral("No se ha podido imprimir en %1 ...").arg(EntornoImp().Impresoras().NombreActual()));
        } else if (TipoSalida == tsGrafico) {
            // The preview tells the user itself when the page file cannot be written.
            vista_->QrPrever->SavePages(EntornoImpresion::FicheroPaginas());
        }
    } else if (e.pdf) {
        // A PDF written is a copy that went out, as a printed one; one that failed is not.
        if (pdf_->EndDoc())
            Impreso = true;
        else
            Aviso(QStringLiteral("Error Creando el Fichero Pdf %1 ...").arg(pdf_->Error()));
    } else if (e.matricial) {
        // A matrix run whose channel was never opened, as a spreadsheet's, counts as printed.
        if (e.canal.Abierto() && !e.canal.Cierra())
            Aviso(QStringLiteral("Error de Entrada/Salida en %1: %2 ...").arg(e.canal.Destino(), e.canal.Error()));
        else
            Impreso = true;
    }
    Terminado = true;
    AnchoLineaVirtualFijo = false;
    FuerzaSaltoPagina = false;
    // Gives back the printer that was current before the paper's preselection, as the last output
    // choice read it.
    if (impresoraInicial_ >= 0) EntornoImp().Impresoras().PonActual(impresoraInicial_);
    if (EsExcel) terminaExcel();
    if (!NombreFichero.isEmpty()) EntornoImp().Abre(NombreFichero);
}

// For each header record and each copy the lines are read again from the first. Per line the order
// is: line event, Esc check, full-page break, header rows, free lines before, the body row, free
// lines after, then the gap. Header rows follow the break, so a new page gets them before its
// first line.
void TIBReportDocGet::imprimeConLineas() {
    Estado& e = *estado_;
    fb::DataSet& cab = *e.cabecera;
    fb::DataSet& lin = *e.lineas;
    for (cab.first(); !cab.eof(); cab.next()) {
        // The handler may change Copias for this record before the copy loop reads it.
        if (AlCargarNumeroCopias) AlCargarNumeroCopias(*this);
        for (int copia = 1; copia <= Copias; ++copia) {
            NumeroCopia = copia;
            e.finCopia = false;
            if (AlCambioCabecera) AlCambioCabecera(*this);
            if (!lin.active()) lin.open();
            lin.first();
            bool hayLineas = false;
            while (!lin.eof()) {
                hayLineas = true;
                if (AlCambioLinea) AlCambioLinea(*this);
                compruebaEscape(true);
                paginaLlena();
                pasoCabecera();
                // With SubTotales and an unglued footer the after-lines handler is called before
                // each line as well as after it.
                if (SubTotales && !PegaPie && LineaVirtualDespuesLineas) LineaVirtualDespuesLineas(*this);
                if (LineaVirtualAntesLineas) LineaVirtualAntesLineas(*this);
                lineaCuerpo();
                if (SubTotales && LineaVirtualDespuesLineas) LineaVirtualDespuesLineas(*this);
                // The gap is only kept while the body has rows left. On matrix output with
                // LineaActual 20 and InterLinea 2, rows 20 and 21 are written blank and
                // LineaActual ends at 22; graphic output only moves the counter.
                if (InterLinea > 0 && LineaActual < LineasUCuerpo) {
                    // Matrix output writes the gap as blank rows, so that the page keeps its rows.
                    if (e.matricial) {
                        escribeFilasEnBlanco(LineaActual + InterLinea - 1);
                    } else {
                        LineaActual += InterLinea;
                    }
                    PosicionY = static_cast<quint16>(PosicionY + AltoLinea * InterLinea);
                    if (PosicionY < 20) PosicionY = 0;
                }
                // A confirmed Esc stops the lines here, but the copy still gets its end of body
                // and footer.
                if (e.finCopia) break;
                lin.next();
            }
            if (!hayLineas) {
                // A document without lines still gets its header, on a page of its own.
                if (LineaActual > 1 && LineaActual >= LineasUCuerpo) {
                    finPagina();
                    LineaActual = 1;
                }
                pasoCabecera();
            }
            if (SubTotales && !PegaPie && LineaVirtualDespuesLineas) LineaVirtualDespuesLineas(*this);
            // Called once more with the lines past their end, before the body closes.
            if (AlCambioLinea) AlCambioLinea(*this);
            finCuerpo();
            pie();
            // The Windows roll's geometry is worked out again for the next copy: CalculaGeometria
            // restores LineasUPie and row 1, and the body is unbounded again.
            if (PapelImpresora == piRolloTicketW) {
                CalculaGeometria();
                LineasUCuerpo = 1000;
            }
        }
        if (AlAcabarCadaDocumento) AlAcabarCadaDocumento(*this);
        if (Cancelado) break;
    }
}

// One copy per record, header and footer only: finCuerpo is not called, so neither body filling
// rows nor the protection text are printed.
void TIBReportDocGet::imprimeSinLineas() {
    fb::DataSet& cab = *estado_->cabecera;
    for (cab.first(); !cab.eof(); cab.next()) {
        NumeroCopia = 1;
        if (AlCambioCabecera) AlCambioCabecera(*this);
        compruebaEscape(false);
        paginaLlena();
        pasoCabecera();
        pie();
        if (Cancelado) break;
    }
}

void TIBReportDocGet::compruebaEscape(bool conLineas) {
    // Nothing happens until the watcher sees Esc, and a refused confirmation goes on printing.
    // Without lines the record loop breaks after the footer.
    if (!estado_->escape.Pulsado()) return;
    const QString pregunta = conLineas ? QStringLiteral("Esta Ud. Seguro de Cancelar la Impresión ...")
                                       : QStringLiteral("Esta Ud. seguro de Cancelar la Impresión ...");
    if (core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    Cancelado = true;
    if (conLineas) estado_->finCopia = true;
}

// The body is full once LineaActual reaches LineasUCuerpo: with 39, a line about to go on row 39
// goes to the next page, so rows 15 to 38 take lines. Inside the line loop the current line is
// never past the end, so the exemption only serves free lines and checks after the last line.
void TIBReportDocGet::paginaLlena() {
    if (LineaActual < LineasUCuerpo) return;
    const fb::DataSet* lin = estado_->lineas;
    // With lines, a body that fills on the last line keeps the footer on its page.
    if (lin && lin->eof() && !FuerzaSaltoPagina) return;
    finPagina();
    LineaActual = 1;
}

void TIBReportDocGet::finPagina() {
    // Matrix output feeds blank rows to the footer's last row so the next page starts at the top
    // of the form. The plain ticket roll has no form: its feed ends six rows past the current one,
    // seven blank rows in all. Callers set LineaActual back to 1.
    if (estado_->matricial) {
        buffer_.clear();
        cadena_.Limpia();
        if (PapelImpresora == piRolloTicket) LineasUPie = static_cast<quint16>(LineaActual + 6);
        escribeFilasEnBlanco(LineasUPie);
    } else {
        nuevaPaginaGrafica();
    }
}

void TIBReportDocGet::pasoCabecera() {
    Estado& e = *estado_;
    // Row 1 means a new page: it is counted and, on graphic output, its boxes and pictures are
    // drawn before any text.
    if (LineaActual == 1) {
        ++PaginaActual;
        if (e.grafico) graficosCabecera();
    }
    // Rows already passed are not written again, so calls from free lines in the body do nothing
    // here.
    if (LineaActual <= e.ultimaCabecera) {
        for (int fila = LineaActual; fila <= e.ultimaCabecera; ++fila) {
            limpiaBuffer();
            for (const auto& campo : GetCamposCabecera)
                if (campo->Linea == fila) imprimeCampo(*campo, Parte::Cabecera);
            escribeFila();
            ++LineaActual;
        }
        // The first body row after the header starts at the first line item's top, as lineaCuerpo
        // finds 0.
        PosicionY = 0;
        // Once per page: the grid does not change between lines.
        if (e.grafico && Cuadricula) cuadricula();
    }
}

void TIBReportDocGet::lineaCuerpo() {
    if (LineaActual < Lineas1Cuerpo || LineaActual > LineasUCuerpo) return;
    limpiaBuffer();
    ImprimeLinea = true;
    // A line the handler cancels takes no row and no vertical space.
    if (CancelarLinea) CancelarLinea(*this);
    if (!ImprimeLinea) return;
    if (estado_->grafico && PosicionY == 0) PosicionY = static_cast<quint16>(primeraArribaLinea());
    for (const auto& campo : GetCamposLinea) imprimeCampo(*campo, Parte::Linea);
    PosicionY = static_cast<quint16>(PosicionY + AltoLinea);
    escribeFila();
    ++LineaActual;
}

void TIBReportDocGet::finCuerpo() {
    if (estado_->matricial) {
        // Blank rows carry matrix output to the body's last row, so the footer starts where it was
        // designed; the plain ticket roll ends its body one row below the current one. With the
        // protection text, that text takes the rows instead.
        limpiaBuffer();
        if (PapelImpresora == piRolloTicket) LineasUCuerpo = static_cast<quint16>(LineaActual + 1);
        if (!ProteccionDatos) escribeFilasEnBlanco(LineasUCuerpo);
    }
    if (ProteccionDatos) {
        ImprimeProteccion = false;
        if (AlProteccionDatos) AlProteccionDatos(*this);
        if (ImprimeProteccion) imprimeProteccion();
    }
}

void TIBReportDocGet::pie() {
    const int n = GetCamposPie.Count();
    // Moving puts the base item one row below the current one and every other item by the same
    // amount. With the base on row 40 and LineaActual 22 the shift is -17: row 40 goes to 23 and
    // row 45 to 28; rows below 0 stay at 0. The pixel top follows the new row, and on a roll the
    // bottom and LineasUPie too.
    const auto mueve = [&](int base, bool rollo) {
        const int desplazamiento = LineaActual - base + 1;
        for (const auto& campo : GetCamposPie) {
            campo->Linea = static_cast<quint16>(std::max(0, campo->Linea + desplazamiento));
            campo->Coordenadas.Arriba = static_cast<qint16>(campo->Linea * AltoLinea);
            if (rollo) campo->Coordenadas.Abajo = static_cast<qint16>(campo->Coordenadas.Arriba + AltoLinea);
        }
        if (rollo) LineasUPie = GetCamposPie[n - 1].Linea;
    };
    // Rolls use the second footer item as base, PegaPie the first.
    if (EsRollo(PapelImpresora) && n >= 2)
        mueve(GetCamposPie[1].Linea, true);
    else if (PegaPie && n >= 1)
        mueve(GetCamposPie[0].Linea, false);

    // Footer rows go from the current row to LineasUPie, blank ones included, so matrix output
    // keeps its rows; a current row already past LineasUPie prints no footer.
    if (LineaActual <= LineasUPie) {
        if (estado_->grafico) graficosPie();
        for (int fila = LineaActual; fila <= LineasUPie; ++fila) {
            limpiaBuffer();
            for (const auto& campo : GetCamposPie)
                if (campo->Linea == fila) imprimeCampo(*campo, Parte::Pie);
            escribeFila();
            ++LineaActual;
        }
    }
    if (PapelImpresora == piRolloTicketW)
        for (const auto& campo : GetCamposPie) campo->Linea = campo->Tag;
    // Page numbers restart for the next document. On matrix output finPagina feeds what is left of
    // the form, or the roll's seven rows.
    PaginaActual = 0;
    limpiaBuffer();
    if (estado_->matricial) finPagina();
}

// ---- rows

void TIBReportDocGet::limpiaBuffer() {
    // A spreadsheet row is built by appending cells, so it starts empty; a text row starts as 132
    // spaces that print-file items are inserted into at their columns.
    buffer_ = estado_ && estado_->excel ? QString() : TIBFunciones::Repite(u' ', 132);
    cadena_.Limpia();
}

void TIBReportDocGet::escribeFila() {
    Estado& e = *estado_;
    if (e.excel) {
        // Cells are separated by "^": "A^12.5^" splits into "A", "12.5" and an empty last piece,
        // which is dropped. A row with no cells leaves no pieces and writes nothing; at most 20
        // cells are kept, padded with empty ones, on sheet row LineaActual.
        QStringList piezas = buffer_.split(u'^');
        piezas.removeLast();  // what follows the last "^"
        QStringList celdas;
        for (int i = 0; i < 20; ++i) celdas << (i < piezas.size() ? piezas.at(i).trimmed() : QString());
        if (!piezas.isEmpty()) EntornoImp().HojaCalculo().PonFila(LineaActual, celdas);
    } else if (e.ficheroTexto) {
        // A print file gets the 132-column row as built, spaces included; a printer port gets the
        // pieces composed with their control codes and its trailing spaces cut.
        e.canal.EscribeLinea(buffer_);
    } else if (e.matricial) {
        QString linea = cadena_.Compone();
        if (TicketComprimido) linea.prepend(QChar(0x0F));
        while (linea.endsWith(u' ')) linea.chop(1);
        e.canal.EscribeLinea(linea);
    }
    cadena_.Limpia();
}

void TIBReportDocGet::escribeFilasEnBlanco(int hasta) {
    // Rows through hasta inclusive; none when the counter is already past it.
    while (LineaActual <= hasta) {
        limpiaBuffer();
        escribeFila();
        ++LineaActual;
    }
}

// ---- one item

QVariant TIBReportDocGet::valorCampo(const TGetCampo& campo, Parte parte, fb::DataSet* ds) const {
    // An item's own source replaces the part's dataset, whose object name must also hold the
    // item's dataset name; otherwise the item has no value.
    if (campo.ListaFuente) ds = conjunto(campo.ListaFuente);
    if (!ds || !ds->objectName().contains(campo.ListaNombreFuente)) return {};
    const fb::Field* f = ds->findField(campo.Nombre);
    if (!f) {
        // Only header items are looked up first; the printer's own names need no field.
        static const QStringList propios{"IMPORTELETRASA", "IMPORTELETRASB", "DIAEMISION", "MESEMISION",
                                         "MESVENCIMIENTO", "DIAFECHAREMESANOMBRE", "DIAVENCIMIENTONOMBRE",
                                         "MESFECHAREMESANOMBRE", "MESVENCIMIENTONOMBRE", "NUMEROPAGINA", "COPIA"};
        // A header item whose field is missing prints nothing; a line or footer item with one of
        // the printer's own names gets its value later in imprimeCampo.
        if (parte == Parte::Cabecera || propios.contains(campo.Nombre.toUpper())) return {};
        ds->fieldByName(campo.Nombre);  // the dataset's own error
        return {};
    }
    // A null field gives no value, and a numeric one arrives as a double, so EsNumero holds and
    // zero blanking applies.
    if (f->isNull()) return {};
    if (f->isNumeric()) return f->asFloat();
    return f->asString();
}

QString TIBReportDocGet::textoFormateado(const TGetCampo& campo, const QVariant& valor) const {
    QString texto = ATexto(valor);
    const TTipoPicture picture = campo.TipoPicture();
    // tpBarra puts a slash after the second character before the picture is applied: "0324"
    // becomes "03/24".
    if (picture == tpBarra) texto = texto.left(2) + u'/' + texto.mid(2, 2);
    texto = TIBFunciones::FormateaPicture(texto, picture, campo.Ancho);
    // Only numeric values are blanked: a zero under a picture from tpEuros to tpDecimal6 prints
    // empty unless PintaCeros is set.
    if (EsNumero(valor) && picture >= tpEuros && picture <= tpDecimal6 && valor.toDouble() == 0 && !PintaCeros)
        texto.clear();
    return texto;
}

QString TIBReportDocGet::importeEnLetras(const QString& parte, double importe) {
    // The first line's field gives the width both parts are cut by.
    const TGetCampo* a = nullptr;
    const auto busca = [&a](const auto& lista) {
        for (const auto& campo : lista)
            if (!a && campo->Nombre.compare(QLatin1String("ImporteLetrasA"), Qt::CaseInsensitive) == 0) a = campo.get();
    };
    // The search covers header then footer; without an ImporteLetrasA item, or outside a run, the
    // whole-text function answers.
    busca(GetCamposCabecera);
    busca(GetCamposPie);
    if (!a || !estado_) return ImporteEnLetras::SacaImporteEnLetras(parte, importe);
    std::pair<QString, QString> partes;
    TLienzo* c = estado_->grafico ? lienzo() : nullptr;
    // Graphic output measures each candidate in pixels with that item's font and accepts it while
    // narrower than its box; matrix output counts characters against its width. The canvas font is
    // put back afterwards.
    if (c) {
        const TFuenteLienzo guardada = c->Font;
        c->Font = TFuenteLienzo::DeCampo(a->Fuente);
        const int ancho = a->Coordenadas.Derecha - a->Coordenadas.Izquierda;
        partes = ImporteEnLetras::PartesPorAncho(importe, [&](const QString& t) { return c->TextWidth(t) < ancho; });
        c->Font = guardada;
    } else {
        const int ancho = a->Ancho;
        partes = ImporteEnLetras::PartesPorAncho(importe, [ancho](const QString& t) { return t.size() <= ancho; });
    }
    return parte == QLatin1String("A") ? partes.first : partes.second;
}

// The value passes through, in order: the design's text or field, the printer's own names, the
// part's event, the text event for header and footer texts, the picture, and the output's writer.
// Boxes and pictures get no value here.
void TIBReportDocGet::imprimeCampo(TGetCampo& campo, Parte parte) {
    Estado& e = *estado_;
    const bool cabecera = parte == Parte::Cabecera;
    const bool pieDoc = parte == Parte::Pie;
    QVariant valor;
    if (campo.TipoObjeto == toTexto) {
        valor = campo.Textos;
    } else if (campo.TipoObjeto == toCampo) {
        valor = valorCampo(campo, parte, cabecera ? e.cabecera : pieDoc ? e.pie : e.lineas);
    }

    const QString nombre = campo.Nombre.toUpper();
    if (nombre == QLatin1String("IMPORTELETRASA") || nombre == QLatin1String("IMPORTELETRASB")) {
        // The amount is the item's own value read above; nombre.right(1) passes "A" or "B".
        valor = importeEnLetras(nombre.right(1), ANumero(valor));
    } else if (nombre == QLatin1String("DIAEMISION") ||
               ((cabecera || pieDoc) &&
                (nombre == QLatin1String("DIAFECHAREMESANOMBRE") || nombre == QLatin1String("DIAVENCIMIENTONOMBRE")))) {
        // The day number is truncated and spelt out: 14.0 gives the words for fourteen. DIAEMISION
        // is spelt in any part, the other day names only in header and footer; a line item with
        // those names keeps its value.
        valor = ImporteEnLetras::NumeroEnLetras(std::trunc(ANumero(valor)));
    } else if (nombre == QLatin1String("MESEMISION") || nombre == QLatin1String("MESVENCIMIENTO") ||
               ((cabecera || pieDoc) &&
                (nombre == QLatin1String("MESFECHAREMESANOMBRE") || nombre == QLatin1String("MESVENCIMIENTONOMBRE")))) {
        valor = TIBFunciones::NombreMes(static_cast<int>(ANumero(valor)));
    } else if (cabecera && nombre == QLatin1String("NUMEROPAGINA")) {
        // The page count of pasoCabecera, so only header rows can show it.
        valor = PaginaActual;
    } else if ((cabecera || pieDoc) && nombre == QLatin1String("COPIA")) {
        // The first copy shows nothing, the second and later "Copia".
        valor = NumeroCopia > 1 ? QStringLiteral("Copia") : QString();
    }

    // Footer handlers see the current value; header and line handlers get an invalid one, and
    // leaving it invalid keeps the value found above. Every handler gets the upper-cased name.
    QVariant evento = pieDoc ? valor : QVariant();
    const EventoCampo& alPintar = cabecera ? AlPintarCabecera : pieDoc ? AlPintarPie : AlPintarLineas;
    if (alPintar) {
        alPintar(*this, nombre, evento);
        if (evento.isValid()) valor = evento;
    }
    TFuenteCampo fuente = campo.Fuente;
    // Text handlers may change the value and the font, the font only for this item since it is a
    // local copy.
    if (campo.TipoObjeto == toTexto && (cabecera || pieDoc) && AlPintarTexto) {
        // The design's own text, as the field event left it: header texts too reach the handler.
        QVariant texto = valor;
        AlPintarTexto(*this, texto, fuente);
        if (texto.isValid()) valor = texto;
    }

    QString texto = textoFormateado(campo, valor);
    if (e.excel) {
        const TTipoPicture picture = campo.TipoPicture();
        // Amounts become plain decimals for the sheet: "1.234,50" loses its spaces and thousands
        // dots and becomes "1234.50". Dates are put between single quotes.
        if (picture >= tpEuros && picture <= tpDecimal4) {
            texto.remove(u' ');
            texto.remove(u'.');
            texto.replace(u',', u'.');
        } else if (picture == tpFecha4 || picture == tpFecha6) {
            texto = u'\'' + texto + u'\'';
        }
        buffer_ += texto + u'^';
    } else if (e.ficheroTexto) {
        // The text goes in at Columna - 1, clamped to the row's length: column 10 inserts at index
        // 9, column 0 at 0. Inserting shifts what is already to its right, so a later item at a
        // smaller column pushes earlier ones along.
        buffer_.insert(std::min<qsizetype>(std::max(0, campo.Columna - 1), buffer_.size()), texto);
    } else if (e.grafico) {
        if (!texto.isEmpty()) dibujaCampo(campo, parte, texto, fuente);
    } else {
        piezaMatricial(campo, texto);
    }
}

void TIBReportDocGet::dibujaCampo(const TGetCampo& campo, Parte parte, const QString& textoCampo,
                                  const TFuenteCampo& fuente) {
    TLienzo* lienzoPagina = lienzo();
    if (!lienzoPagina) return;
    TLienzo& c = *lienzoPagina;
    const TCoordenadas& co = campo.Coordenadas;
    // Line items go at the current body Y, header and footer items at their designed top; the box
    // is one "Q" high.
    const int arriba = parte == Parte::Linea ? PosicionY : co.Arriba;
    c.Font = TFuenteLienzo::DeCampo(fuente);
    const TRect caja = Rect(co.Izquierda, arriba, co.Derecha, arriba + c.TextHeight(QStringLiteral("Q")));

    // The label is drawn plain and unfilled, ending 8 pixels left of the item's box.
    if (parte == Parte::Cabecera && static_cast<const TGetCampoCabecera&>(campo).PintaEtiqueta) {
        const TFuenteLienzo guardada = c.Font;
        c.Font.Bold = c.Font.Italic = c.Font.Underline = c.Font.StrikeOut = false;
        c.Brush = TBrocha{Qt::white, Qt::NoBrush};
        c.TextOut(co.Izquierda - 8 - c.TextWidth(campo.Nombre), arriba, campo.Nombre);
        c.Font = guardada;
    }
    // The text sits on the colour of the header box around it.
    QColor fondo = Qt::white;
    // The first header box in collection order that wholly holds the text's box gives its fill;
    // outside any box the fill is white.
    for (const auto& cuadro : GetCamposCabecera) {
        const TCoordenadas& k = cuadro->Coordenadas;
        if (cuadro->TipoObjeto == toCuadro && k.Izquierda <= caja.Left && k.Arriba <= caja.Top &&
            k.Derecha >= caja.Right && k.Abajo >= caja.Bottom) {
            fondo = Relleno(cuadro->Fuente);
            break;
        }
    }
    c.Brush = TBrocha{fondo, Qt::SolidPattern};

    QString texto = textoCampo;
    // PDF text is trimmed and cut to the box: characters are added while the text so far is
    // narrower than the box, so the result is the whole text or the shortest prefix that reaches
    // its width.
    if (estado_->pdf) {
        const QString recortado = texto.trimmed();
        texto.clear();
        for (const QChar ch : recortado) {
            if (c.TextWidth(texto) >= caja.Width()) break;
            texto += ch;
        }
    }
    switch (campo.Justificado) {
    case tjIzquierda: c.TextRect(caja, co.Izquierda, arriba, texto); break;
    case tjDerecha: c.TextRect(caja, co.Derecha - 1 - c.TextWidth(texto), arriba, texto); break;
    case tjCentro: {
        texto = texto.trimmed();
        // Mitad rounds halves away from zero: a box 101 pixels wide and a text 40 wide give
        // Izquierda + 51 - 20.
        const int x = co.Izquierda + Mitad(co.Derecha - co.Izquierda) - Mitad(c.TextWidth(texto));
        c.TextRect(caja, x, arriba, texto);
        break;
    }
    case tjEspaciado: {
        bool espaciar = true;
        if (AlEspaciar) AlEspaciar(*this, espaciar);
        if (espaciar)
            texto = TIBFunciones::JustificaTextoCanvas(
                texto, [&c](const QString& t) { return c.TextWidth(t); }, caja.Width());
        c.TextRect(caja, co.Izquierda, arriba, texto);
        break;
    }
    }
    // On preview, an item whose name contains "_barras" also gets a barcode over its box, from the
    // text up to and including its first underscore, or the whole text without one: "12345_A"
    // gives "12345_".
    if (estado_->vista && campo.Nombre.contains(QLatin1String("_barras"), Qt::CaseInsensitive)) {
        const qsizetype raya = textoCampo.indexOf(u'_');
        PintaCodigoBarras(raya >= 0 ? textoCampo.left(raya + 1) : textoCampo, caja.Left, caja.Top);
    }
}

void TIBReportDocGet::piezaMatricial(const TGetCampo& campo, QString texto) {
    // A printer port maps the letters through its own code page; a print file keeps the old table.
    if (!estado_->canal.PaginaCodigos) texto = TIBFunciones::ConvierteOem(texto, 0);
    // Left: "ABC" with Ancho 6 becomes "ABC" and three spaces; right: "12,50" with Ancho 8 gets
    // three spaces before it. Centred text passes as it is, and an Ancho of 0 leaves nothing, so
    // the item is skipped.
    const auto aLaIzquierda = [&](const QString& t) { return (t + QString(38, u' ')).left(campo.Ancho); };
    switch (campo.Justificado) {
    case tjIzquierda: texto = aLaIzquierda(texto); break;
    case tjDerecha: texto = (QString(23, u' ') + texto).right(campo.Ancho); break;
    case tjEspaciado: {
        bool espaciar = true;
        if (AlEspaciar) AlEspaciar(*this, espaciar);
        texto = espaciar ? TIBFunciones::JustificaTexto(texto, campo.Ancho) : aLaIzquierda(texto);
        break;
    }
    case tjCentro: break;
    }
    if (texto.isEmpty()) return;
    // A compressed ticket gets no width or style codes around its pieces.
    if (TicketComprimido)
        cadena_.Anade(campo.Columna, QString(), QString(), texto);
    else
        cadena_.Anade(campo.Columna,
                      TIBFunciones::EpsonAnchoInicio(campo.EpsonAncho) + TIBFunciones::EpsonEstiloInicio(campo.EpsonEstilo),
                      TIBFunciones::EpsonAnchoFin(campo.EpsonAncho) + TIBFunciones::EpsonEstiloFin(campo.EpsonEstilo),
                      texto);
}

// ---- graphics of the page

void TIBReportDocGet::cargaGrafico(const QString& ruta, const QString& error,
                                   const std::function<void(TLienzo&, const QImage&)>& pinta) {
    if (!QFile::exists(ruta)) return;  // a missing picture is skipped without a word
    QImage imagen;
    // A picture that exists but fails to load warns and is skipped; nothing is drawn outside a
    // graphic run.
    if (!imagen.load(ruta)) {
        Aviso(error);
        return;
    }
    if (TLienzo* c = lienzo()) pinta(*c, imagen);
}

// Three passes over the header: filled boxes first, lines over them, pictures last on top. PDF
// boxes are outlined without fill, preview boxes take Relleno, and pens are at least one pixel
// wide.
void TIBReportDocGet::graficosCabecera() {
    TLienzo* lienzoPagina = lienzo();
    if (!lienzoPagina) return;
    TLienzo& c = *lienzoPagina;
    const bool pdf = estado_->pdf;
    for (const auto& campo : GetCamposCabecera) {
        if (campo->TipoObjeto != toCuadro) continue;
        const TCoordenadas& k = campo->Coordenadas;
        c.Pen = TLapiz{Qt::black, std::max<int>(1, k.Lapiz)};
        const QColor relleno = Relleno(campo->Fuente);
        switch (k.PintaCuadro) {
        case tcRectoSinSombra:
            c.Brush = pdf ? TBrocha{Qt::white, Qt::NoBrush} : TBrocha{relleno, Qt::SolidPattern};
            c.Rectangle(k.Izquierda, k.Arriba, k.Derecha, k.Abajo);
            break;
        case tcRectoConSombra:
            c.Brush = TBrocha{Qt::black, Qt::SolidPattern};
            // The shadow is two black strips, right and below, offset by Sombra; the box is drawn
            // over them.
            c.Rectangle(k.Derecha, k.Arriba + k.Sombra, k.Derecha + k.Sombra, k.Abajo + k.Sombra);
            c.Rectangle(k.Izquierda + k.Sombra, k.Abajo, k.Derecha + k.Sombra, k.Abajo + k.Sombra);
            c.Brush = TBrocha{pdf ? QColor(Qt::white) : relleno, Qt::SolidPattern};
            c.Rectangle(k.Izquierda, k.Arriba, k.Derecha, k.Abajo);
            break;
        case tcRedondoSinSombra:
        case tcRedondoConSombra:
            c.Brush = pdf ? TBrocha{Qt::white, Qt::NoBrush} : TBrocha{relleno, Qt::SolidPattern};
            c.RoundRect(k.Izquierda, k.Arriba, k.Derecha, k.Abajo, 10, 10);
            break;
        default: break;
        }
    }
    c.Pen = TLapiz{Qt::black, 1};
    for (const auto& campo : GetCamposCabecera) {
        if (campo->TipoObjeto != toCuadro) continue;
        const TCoordenadas& k = campo->Coordenadas;
        if (k.PintaCuadro == tcLineaHorizontal) {
            c.MoveTo(k.Izquierda, (k.Arriba + k.Abajo) / 2);
            c.LineTo(k.Derecha, (k.Arriba + k.Abajo) / 2);
        } else if (k.PintaCuadro == tcLineaVertical) {
            c.MoveTo((k.Izquierda + k.Derecha) / 2, k.Arriba);
            c.LineTo((k.Izquierda + k.Derecha) / 2, k.Abajo);
        }
    }
    for (const auto& campo : GetCamposCabecera) {
        if (campo->TipoObjeto != toGrafico && campo->TipoObjeto != toGraficoSoloPantalla) continue;
        // PDF and screen draw both picture kinds; printer output only toGrafico; graphic page
        // files draw none.
        const bool pinta = pdf || TipoSalida == tsPantalla || (TipoSalida == tsImpresora && campo->TipoObjeto == toGrafico);
        if (!pinta) continue;
        QVariant ruta = campo->Textos;
        if (AlPintarGrafico) AlPintarGrafico(*this, ruta);
        const QString fichero = ruta.toString();
        const TGetCampoCabecera& item = *campo;
        cargaGrafico(fichero, QStringLiteral("Error Cargando el Gráfico Revise Diseño Documentos ..."),
                     [&](TLienzo& l, const QImage& imagen) {
                         const TCoordenadas& k = item.Coordenadas;
                         // A path holding "GraficoMz" is stretched to 450 by 150 pixels at its
                         // designed top-left; any other is drawn at its text column and row times
                         // the character size.
                         if (fichero.contains(QLatin1String("GraficoMz")))
                             l.StretchDraw(Rect(k.Izquierda, k.Arriba, k.Izquierda + 450, k.Arriba + 150), imagen);
                         else
                             l.Draw(item.Columna * AnchoCaracter, item.Linea * AltoLinea, imagen);
                     });
    }
}

void TIBReportDocGet::graficosPie() {
    TLienzo* lienzoPagina = lienzo();
    if (!lienzoPagina) return;
    TLienzo& c = *lienzoPagina;
    for (const auto& campo : GetCamposPie) {
        if (campo->TipoObjeto != toCuadro) continue;
        // Footer boxes are designed in text columns and rows.
        const TCoordenadas& k = campo->Coordenadas;
        // With AnchoCaracter 9, a box from column 10 to column 50 spans pixels 90 to 450.
        const int izq = k.Izquierda * AnchoCaracter, der = k.Derecha * AnchoCaracter;
        const int arr = k.Arriba * AltoLinea, aba = k.Abajo * AltoLinea;
        c.Pen = TLapiz{Qt::black, std::max<int>(1, k.Lapiz)};
        switch (k.PintaCuadro) {
        case tcRectoSinSombra: c.Rectangle(izq, arr, der, aba); break;
        case tcRedondoSinSombra:
        case tcRedondoConSombra: c.RoundRect(izq, arr, der, aba, 10, 10); break;
        case tcRectoConSombra:
            c.Brush = TBrocha{Qt::black, Qt::SolidPattern};
            c.Rectangle(der, arr + k.Sombra, der + k.Sombra, aba + k.Sombra);
            c.Rectangle(izq + k.Sombra, aba, der + k.Sombra, aba + k.Sombra);
            c.Brush = TBrocha{Qt::white, Qt::SolidPattern};
            c.Rectangle(izq, arr, der, aba);
            break;
        case tcLineaHorizontal:
            c.MoveTo(izq, arr);
            c.LineTo(der, arr);
            break;
        case tcLineaVertical:
            c.MoveTo(izq, arr);
            c.LineTo(izq, aba);
            break;
        default: break;
        }
    }
    for (const auto& campo : GetCamposPie) {
        if (campo->TipoObjeto != toGrafico) continue;
        QVariant ruta = campo->Textos;
        if (AlPintarGrafico) AlPintarGrafico(*this, ruta);
        const QString fichero = ruta.toString();
        const int x = campo->Columna * AnchoCaracter, y = campo->Linea * AltoLinea;
        cargaGrafico(fichero, QStringLiteral("Error Cargando el Gráfico revise Diseño Documentos ..."),
                     [&](TLienzo& l, const QImage& imagen) {
                         // A path holding "ODONTOGRAMA" in any case is stretched to 150 by 125
                         // pixels.
                         if (fichero.toUpper().contains(QLatin1String("ODONTOGRAMA")))
                             l.StretchDraw(Rect(x, y, x + 150, y + 125), imagen);
                         else
                             l.Draw(x, y, imagen);
                     });
    }
}

// The grid spans from the first line item's column to the end of the last one in collection order.
void TIBReportDocGet::cuadricula() {
    TLienzo* lienzoPagina = lienzo();
    if (!lienzoPagina || GetCamposLinea.Count() == 0) return;
    TLienzo& c = *lienzoPagina;
    const TGetCampoLinea& primero = GetCamposLinea[0];
    const TGetCampoLinea& ultimo = GetCamposLinea[GetCamposLinea.Count() - 1];
    const int x0 = primero.Columna * AnchoCaracter;
    const int x1 = (ultimo.Columna + ultimo.Ancho) * AnchoCaracter;
    c.Pen = TLapiz{Qt::black, 1};
    const auto linea = [&c](int xa, int ya, int xb, int yb) {
        c.MoveTo(xa, ya);
        c.LineTo(xb, yb);
    };
    // Preview and printer pages get one rule per body row, two pixels above the next row's top:
    // with rows 15 to 39 and AltoLinea 18, from y 286 to 718. PDF pages get rules on every row top
    // through the one below the body, plus verticals at each line item's edges.
    if (!estado_->pdf) {
        for (int fila = Lineas1Cuerpo; fila <= LineasUCuerpo; ++fila)
            linea(x0, (fila + 1) * AltoLinea - 2, x1, (fila + 1) * AltoLinea - 2);
        return;
    }
    for (int fila = Lineas1Cuerpo; fila <= LineasUCuerpo + 1; ++fila)
        linea(x0, fila * AltoLinea, x1, fila * AltoLinea);
    const int arriba = Lineas1Cuerpo * AltoLinea, abajo = (LineasUCuerpo + 1) * AltoLinea;
    for (const auto& campo : GetCamposLinea) {
        linea(campo->Columna * AnchoCaracter, arriba, campo->Columna * AnchoCaracter, abajo);
        linea((campo->Columna + campo->Ancho) * AnchoCaracter, arriba, (campo->Columna + campo->Ancho) * AnchoCaracter,
              abajo);
    }
}

void TIBReportDocGet::PintaCodigoBarras(const QString& codigo, int x, int y) {
    // Only a running preview draws barcodes; PDF and matrix output skip them.
    TLienzo* c = estado_ && estado_->vista ? lienzo() : nullptr;
    if (!c || codigo.isEmpty()) return;
    TBarcodeEsp codigoBarras;
    codigoBarras.Text = codigo;
    codigoBarras.Left = x;
    codigoBarras.Top = y;
    codigoBarras.Height = barras_->Height > 0 ? barras_->Height : 50;
    codigoBarras.SetModul(2);
    codigoBarras.Ratio = 2.0;
    static const QStringList nombres{"bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39", "bcCode39Extended",
                                     "bcCode128A", "bcCode128B", "bcCode128C", "bcCode93", "bcCode93Extended"};
    TBarcodeType tipo = bcCode_2_5_interleaved;
    // A type is used only when its name is in this list and TipoDeNombre accepts it; anything else
    // gives interleaved 2 of 5, drawn with module 1 and ratio 1.
    if (!nombres.contains(TipoCodigoBarras) || !TBarcodeEsp::TipoDeNombre(TipoCodigoBarras, tipo))
        tipo = bcCode_2_5_interleaved;
    codigoBarras.Typ = tipo;
    if (tipo == bcCode_2_5_interleaved) {
        codigoBarras.SetModul(1);
        codigoBarras.Ratio = 1.0;
    }
    try {
        codigoBarras.DibujaCodigo(*c);
    } catch (const ErrorCodigoBarras& error) {
        Aviso(QString::fromUtf8(error.what()));
    }
}

// Each point is offset from the cell's pixel corner: "3,4|5,6" at column 2, row 10 with cells of 9
// by 18 sets pixels 21,184 and 23,186. Pieces without a comma are skipped, and non-numbers count
// as 0.
void TIBReportDocGet::PintaFirma(const QString& firma, int columna, int fila) {
    TLienzo* c = estado_ && estado_->vista ? lienzo() : nullptr;
    if (!c) return;
    for (const QString& punto : firma.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList xy = punto.split(u',');
        if (xy.size() < 2) continue;
        c->Pixel(xy.at(0).trimmed().toInt() + columna * AnchoCaracter, xy.at(1).trimmed().toInt() + fila * AltoLinea,
                 Qt::black);
    }
}

// ---- free lines

void TIBReportDocGet::ImprimeLineaVirtual(const QString& texto, int modo, const TFuenteCampo* fuente) {
    if (texto.isEmpty() || !estado_) return;
    Estado& e = *estado_;
    // Graphic free lines check the page and header before drawing, so a line that starts a page
    // appears under the header.
    if (e.grafico) {
        paginaLlena();
        pasoCabecera();
        if (PosicionY == 0) PosicionY = static_cast<quint16>(primeraArribaLinea());
        if (TLienzo* c = lienzo()) {
            // Mode 0 is indented 15 pixels past the free-line column and offset; mode 3 starts at
            // it. Other modes draw nothing but still take a row.
            const int izquierda = ColumnaLineaVirtualPixels + DesplazamientoLineaVirtual + (modo != 3 ? 15 : 0);
            const TFuenteLienzo guardada = c->Font;
            if (fuente) c->Font = TFuenteLienzo::DeCampo(*fuente);
            // The box is the text's width plus 10 unless a caller fixed AnchoLineaVirtual, as
            // imprimeProteccion does.
            if (!AnchoLineaVirtualFijo) AnchoLineaVirtual = static_cast<quint16>(c->TextWidth(texto.trimmed()));
            const TRect caja = Rect(izquierda, PosicionY, izquierda + AnchoLineaVirtual + 10,
                                    PosicionY + c->TextHeight(QStringLiteral("Q")));
            c->Brush = TBrocha{Qt::white, Qt::SolidPattern};
            if (modo == 0) {
                c->TextRect(caja, izquierda, PosicionY, texto);
            } else if (modo == 3) {
                c->TextRect(caja, izquierda, PosicionY,
                            TIBFunciones::JustificaTextoCanvas(
                                texto, [c](const QString& t) { return c->TextWidth(t); }, caja.Width()));
            }
            c->Font = guardada;
        }
        // Counter, page check, Y advance, page check, header: when the page breaks and has header
        // rows, pasoCabecera sets Y back to 0, so the advance is dropped and the next row starts
        // at the first line item's top.
        ++LineaActual;
        paginaLlena();
        PosicionY = static_cast<quint16>(PosicionY + AltoLinea);
        paginaLlena();
        pasoCabecera();
        return;
    }
    // Matrix output ignores the mode and writes the text as given at ColumnaLineaVirtual; a
    // printer port gets it inside control sequences.
    limpiaBuffer();
    if (e.ficheroTexto) {
        buffer_ = QString(ColumnaLineaVirtual, u' ') + texto;
    } else if (e.excel) {
        buffer_ = texto + u'^';
    } else {
        cadena_.Anade(ColumnaLineaVirtual, QString(ESC) + u'E', QChar(0x12) + QString(ESC) + u'F', texto);
    }
    escribeFila();
    ++LineaActual;
    paginaLlena();
    pasoCabecera();
}

void TIBReportDocGet::ImprimeEnColumna(const QString& valor, const QString& campo, int modo,
                                       const TFuenteCampo* fuente) {
    if (valor.isEmpty() || !estado_) return;
    Estado& e = *estado_;
    // Values are drawn under every line item of that name, in its picture and font unless one is
    // given; pictured values end one pixel inside the right edge, others start at the left edge
    // plus the offset.
    if (e.grafico) {
        if (PosicionY == 0) PosicionY = static_cast<quint16>(primeraArribaLinea());
        // Mode 1 counts a row, draws at the current Y and then moves Y down; other modes draw on
        // the current Y and take no row.
        if (modo == 1) ++LineaActual;
        if (TLienzo* c = lienzo()) {
            const QString buscado = campo.toUpper();
            for (const auto& item : GetCamposLinea) {
                if (item->Nombre.toUpper() != buscado) continue;
                c->Font = TFuenteLienzo::DeCampo(fuente ? *fuente : item->Fuente);
                const QString texto =
                    TIBFunciones::FormateaPicture(valor, item->TipoPicture(), item->Ancho).trimmed();
                const TCoordenadas& k = item->Coordenadas;
                const int x = item->TipoPicture() != tpSinPicture ? k.Derecha - 1 - c->TextWidth(texto)
                                                                  : k.Izquierda + DesplazamientoLineaVirtual;
                c->Brush = TBrocha{Qt::white, Qt::SolidPattern};
                c->TextRect(Rect(k.Izquierda, PosicionY, k.Derecha, PosicionY + c->TextHeight(QStringLiteral("Q"))), x,
                            PosicionY, texto);
            }
            c->Font.Bold = c->Font.Italic = c->Font.Underline = c->Font.StrikeOut = false;
        }
        if (modo == 1) {
            PosicionY = static_cast<quint16>(PosicionY + AltoLinea);
            paginaLlena();
            pasoCabecera();
        }
        return;
    }
    // Matrix output writes a free row as ImprimeLineaVirtual does, ignoring campo and the mode;
    // the row is always taken.
    limpiaBuffer();
    if (e.ficheroTexto)
        buffer_ = QString(ColumnaLineaVirtual, u' ') + valor;
    else if (e.excel)
        buffer_ = valor + u'^';
    else
        cadena_.Anade(ColumnaLineaVirtual, QString(ESC) + u'E', QChar(0x12) + QString(ESC) + u'F', valor);
    escribeFila();
    ++LineaActual;
    paginaLlena();
    pasoCabecera();
}

void TIBReportDocGet::imprimeProteccion() {
    // The first line item with one of these names gives the width and, on graphic output, the font
    // of the text.
    const TGetCampoLinea* item = nullptr;
    for (const auto& campo : GetCamposLinea) {
        const QString n = campo->Nombre.toUpper();
        if (n == QLatin1String("DENOMINACION") || n == QLatin1String("DENOMINACIONSIN") ||
            n == QLatin1String("TEXTOS") || n == QLatin1String("NOMBREPACIENTELINEAS")) {
            item = campo.get();
            break;
        }
    }
    // The rows pass the body's end: a new page with its header.
    const auto sitio = [this] {
        if (LineaActual >= LineasUCuerpo) {
            finPagina();
            LineaActual = 1;
            pasoCabecera();
        }
    };
    const QString cabecera = QStringLiteral("*** PROTECCION DATOS ***");
    if (estado_->matricial) {
        // Widths under 10 characters, or no item, wrap at 40.
        const int ancho = item && item->Ancho >= 10 ? item->Ancho : 40;
        QStringList filas;
        QString resto = TextoProteccionMatricial();
        while (!resto.isEmpty()) {
            if (resto.size() <= ancho) {
                filas << resto;
                break;
            }
            // Rows break at the last space within ancho + 1 characters: with ancho 40 and a space
            // at 37, the row is the first 37 characters and the rest starts after the space.
            qsizetype corte = resto.left(ancho + 1).lastIndexOf(u' ');
            if (corte <= 0) corte = ancho;
            filas << resto.left(corte);
            resto = resto.mid(corte + 1);
        }
        sitio();
        ImprimeLineaVirtual(QStringLiteral("*"), 0);
        sitio();
        ImprimeLineaVirtual(cabecera, 0);
        for (const QString& fila : filas) {
            sitio();
            ImprimeLineaVirtual(TIBFunciones::JustificaTexto(fila, ancho), 3);
        }
        return;
    }
    TFuenteCampo fuente = item ? item->Fuente : TFuenteCampo{};
    // The graphic text uses the item's font at size 6 and its box width, 400 pixels without an
    // item.
    fuente.Size = 6;
    const int ancho = item ? item->Coordenadas.Derecha - item->Coordenadas.Izquierda : 400;
    TLienzo* c = lienzo();
    if (!c) return;
    const TFuenteLienzo guardada = c->Font;
    c->Font = TFuenteLienzo::DeCampo(fuente);
    QStringList filas;
    QString fila;
    for (const QString& palabra : TextoProteccionGrafico().split(u' ')) {
        const QString prueba = fila.isEmpty() ? palabra : fila + u' ' + palabra;
        // Words are added while the row stays within the width; a single word wider than the box
        // still gets a row of its own.
        if (!fila.isEmpty() && c->TextWidth(prueba) > ancho) {
            filas << fila;
            fila = palabra;
        } else {
            fila = prueba;
        }
    }
    if (!fila.isEmpty()) filas << fila;
    const auto medida = [c](const QString& t) { return c->TextWidth(t); };
    QStringList espaciadas;
    for (const QString& f : filas) espaciadas << TIBFunciones::JustificaTextoCanvas(f, medida, ancho);
    c->Font = guardada;

    sitio();
    ImprimeLineaVirtual(cabecera, 0, &fuente);
    const bool fijo = AnchoLineaVirtualFijo;
    const quint16 anchoVirtual = AnchoLineaVirtual;
    // The free-line box is fixed at ancho - 10, so with its 10 extra pixels each row spreads over
    // exactly ancho; the caller's width setting is put back afterwards.
    AnchoLineaVirtualFijo = true;
    AnchoLineaVirtual = static_cast<quint16>(std::max(0, ancho - 10));
    for (const QString& f : espaciadas) {
        sitio();
        ImprimeLineaVirtual(f, 3, &fuente);
    }
    AnchoLineaVirtualFijo = fijo;
    AnchoLineaVirtual = anchoVirtual;
}

// ---- Windows ticket printer

void TIBReportDocGet::imprimeTicketWindows() {
    // Only the first header record is printed, on one page sized to the current printer, with a
    // grid of 44 columns by 66 rows: a 576-pixel width gives characters 13 wide.
    fb::DataSet* cab = conjunto(TablaCabecera);
    fb::DataSet* lin = conjunto(TablaLinea);
    try {
        if (cab && !cab->active()) cab->open();
        if (!cab || cab->eof()) return;
        SistemaImpresoras& impresoras = EntornoImp().Impresoras();
        const int impresora = impresoras.Actual();
        const QSize tamano = impresoras.TamanoPagina(impresora);
        TDocumentoImpreso documento(tamano);
        TLienzo& c = documento.Canvas();
        AnchoCaracter = static_cast<qint16>(std::lround(tamano.width() / 44.0));
        AltoLinea = static_cast<qint16>(std::lround(tamano.height() / 66.0));

        const auto valorDe = [](const TGetCampo& campo, const fb::DataSet* ds) -> QVariant {
            if (!campo.Textos.isEmpty()) return campo.Textos;
            const fb::Field* f = ds ? ds->findField(campo.Nombre) : nullptr;
            if (!f || f->isNull()) return {};
            if (f->isNumeric()) return f->asFloat();
            return f->asString();
        };
        const auto celda = [&](const TGetCampo& campo, QVariant valor, int y, const EventoCampo* evento) {
            // An empty value is dropped before the events, so a handler cannot fill it in.
            if (ATexto(valor).isEmpty()) return;
            TFuenteCampo fuente = campo.Fuente;
            // Text handlers run only where a field event is given, so line texts are not offered
            // to them.
            if (evento && *evento) {
                QVariant v = valor;
                (*evento)(*this, campo.Nombre.toUpper(), v);
                if (v.isValid()) valor = v;
                if (campo.TipoObjeto == toTexto && AlPintarTexto) {
                    AlPintarTexto(*this, v, fuente);
                    if (v.isValid()) valor = v;
                }
            }
            if (campo.TipoObjeto == toGrafico) {
                QImage imagen;
                // Pictures stretch to 500 by 200 at the page's top-left corner, wherever they were
                // designed.
                if (QFile::exists(campo.Textos) && imagen.load(campo.Textos)) c.StretchDraw(Rect(0, 0, 500, 200), imagen);
                return;
            }
            QString texto = textoFormateado(campo, valor);
            c.Font = TFuenteLienzo::DeCampo(fuente);
            c.Brush = TBrocha{Qt::white, Qt::NoBrush};
            const int x = campo.Columna * AnchoCaracter, ancho = campo.Ancho * AnchoCaracter;
            const TRect caja = Rect(x, y, x + ancho, y + AltoLinea);
            switch (campo.Justificado) {
            case tjDerecha: c.TextRect(caja, caja.Right - 1 - c.TextWidth(texto), y, texto); break;
            case tjIzquierda: c.TextRect(caja, x, y, texto); break;
            case tjCentro:
                texto = texto.trimmed();
                c.TextRect(caja, x + Mitad(ancho) - Mitad(c.TextWidth(texto)), y, texto);
                break;
            case tjEspaciado: break;
            }
        };

        for (const auto& campo : GetCamposCabecera)
            celda(*campo, valorDe(*campo, cab), campo->Linea * AltoLinea, &AlPintarCabecera);
        // Lines take one row each from the body's first row; fila ends one past the last line.
        int fila = Lineas1Cuerpo;
        if (lin) {
            if (!lin->active()) lin->open();
            for (lin->first(); !lin->eof(); lin->next(), ++fila)
                for (const auto& campo : GetCamposLinea) celda(*campo, valorDe(*campo, lin), fila * AltoLinea, nullptr);
        }
        // Designs for this printer keep the body's end at or above the last line: a short body
        // leaves the footer where it was designed.
        const int extra = std::max(0, fila - 1 - LineasUCuerpo);
        // With the body ending at 39 and 30 lines from row 15, fila ends at 45 and extra is 5:
        // every footer row moves down by 5.
        for (const auto& campo : GetCamposPie)
            celda(*campo, valorDe(*campo, cab), (campo->Linea + extra) * AltoLinea, &AlPintarPie);

        QString error;
        if (!impresoras.ImprimePaginas(impresora, documento, 0, -1, &error)) {
            Aviso(QStringLiteral("No se ha podido imprimir en %1: %2 ...").arg(impresoras.NombreActual(), error));
            return;
        }
        Terminado = true;
        Impreso = true;
    } catch (const std::exception& error) {
        Aviso(QString::fromUtf8(error.what()));
    }
}

// ---- spreadsheet

void TIBReportDocGet::iniciaExcel() {
    // All runs share one workbook. A hidden one reopens the temporary file, or starts with "Hoja
    // 001" when that is missing or fails to open; when the workbook is then visible it gets a new
    // sheet numbered one past the highest three-digit suffix, so "Hoja 001" and "Hoja 007" give
    // "Hoja 008".
    LibroExcel& libro = EntornoImp().HojaCalculo();
    EsExcel = true;
    if (!libro.Visible()) {
        const QString fichero = EntornoImpresion::LibroTemporal();
        QString error;
        if (QFile::exists(fichero) && libro.Abre(fichero, &error)) {
            libro.PonVisible(true);
        } else {
            if (!error.isEmpty()) qCWarning(lcPrint) << "Libro" << fichero << "no se abre:" << error;
            libro.Nuevo(QStringLiteral("Hoja 001"));
        }
    }
    if (libro.Visible()) {
        int mayor = 0;
        // A sheet name whose last three characters are not digits counts as 0.
        for (const QString& hoja : libro.Hojas()) mayor = std::max(mayor, hoja.right(3).toInt());
        libro.AnadeHoja(QStringLiteral("Hoja %1").arg(mayor + 1, 3, 10, QLatin1Char('0')));
    }
    libro.PonVisible(true);
}

// Columns of the active sheet are fitted before the workbook is saved over the temporary file; a
// failed save is reported.
void TIBReportDocGet::terminaExcel() {
    LibroExcel& libro = EntornoImp().HojaCalculo();
    libro.AjustaColumnas(libro.HojaActiva());
    QString error;
    if (!libro.Guarda(EntornoImpresion::LibroTemporal(), &error))
        Aviso(QStringLiteral("Error Guardando %1: %2 ...").arg(EntornoImpresion::LibroTemporal(), error));
}
