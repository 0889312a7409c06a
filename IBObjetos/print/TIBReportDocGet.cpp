// The document printer's design model, geometry and output choice; the run is in
// TIBReportDocGetImprime.cpp.
#include "IBObjetos/print/TIBReportDocGet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <cmath>

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"

// The range test follows the declaration order of TTipoPicture: each picture from tpEuros to
// tpDecimal4 right-justifies the item, and a later picture outside that range leaves Justificado
// as it was.
void TGetCampo::SetTipoPicture(TTipoPicture picture) {
    tipoPicture_ = picture;
    if (picture >= tpEuros && picture <= tpDecimal4) Justificado = tjDerecha;
}

// Four paper kinds force 88 columns; any other keeps the loaded ColumnasPagina. The page's pixels
// then divide over the grid: 827 over 88 columns is 9.40, rounded to a character width of 9, and
// 1169 over 64 lines truncates to a line height of 18. A zero count leaves the previous width or
// height.
void TIBReportDocGet::CalculaGeometria() {
    switch (PapelImpresora) {
    case piA4:
    case piFolio:
    case piDeclaracionConformidad:
    case piMediaDensidad: ColumnasPagina = 88; break;
    default: break;
    }
    // The footer runs to the page's last row and rows count from 1 again, which also resets the
    // LineasUPie that pie moves on rolls.
    LineasUPie = LineasPagina;
    LineaActual = 1;
    if (ColumnasPagina > 0)
        AnchoCaracter = static_cast<qint16>(std::nearbyint(double(AnchoPaginaPixels) / ColumnasPagina));
    if (LineasPagina > 0) AltoLinea = static_cast<qint16>(AltoPaginaPixels / LineasPagina);
    if (TipoSalida == tsTicketeraWindows) AltoLinea = 36;
}

void TIBReportDocGet::AvanzaLinea() {
    // Only moves once a body row has placed PosicionY and while the body has rows left. A result
    // below 20, as when the 16-bit sum wraps, resets Y to 0, so the next body line starts at the
    // first line item's top.
    if (PosicionY == 0 || LineaActual >= LineasUCuerpo) return;
    PosicionY = static_cast<quint16>(PosicionY + AltoLinea);
    ++LineaActual;
    if (PosicionY < 20) PosicionY = 0;
}

namespace {
// Both sides are upper-cased, and f runs on every item of that name, not only the first; no match
// does nothing.
template <class F>
void PorNombre(TGetCamposLinea& campos, const QString& nombre, F&& f) {
    const QString buscado = nombre.toUpper();
    for (const auto& campo : campos)
        if (campo->Nombre.toUpper() == buscado) f(*campo);
}
}  // namespace

void TIBReportDocGet::PonNegritaCampo(const QString& campo) {
    PorNombre(GetCamposLinea, campo, [](TGetCampoLinea& c) { c.Fuente.Style |= efNegrita; });
}

void TIBReportDocGet::QuitaNegritaCampo(const QString& campo) {
    PorNombre(GetCamposLinea, campo, [](TGetCampoLinea& c) { c.Fuente.Style &= ~TEstilosFuente(efNegrita); });
}

int TIBReportDocGet::IndiceCampoLinea(const QString& campo) const {
    const QString buscado = campo.toUpper();
    for (int i = 0; i < GetCamposLinea.Count(); ++i)
        if (GetCamposLinea[i].Nombre.toUpper() == buscado) return i;
    return -1;
}

QString TIBReportDocGet::TextoProteccionMatricial() {
    return QStringLiteral(
        "Los datos que nos ha proporcionado se incorporarán en un fichero  propiedad de la empresa y se destinarán "
        "a mantener la relación contractual e informarle de nuestros productos. En cumplimiento de la Ley Orgánica "
        "15/1999 si quiere acceder, rectificar o cancelar estos datos, ha de enviar una carta o email a las "
        "direcciones indicadas en la cabecera.");
}

QString TIBReportDocGet::TextoProteccionGrafico() {
    QString texto = TextoProteccionMatricial();
    return texto.replace(QStringLiteral("fichero  propiedad"), QStringLiteral("fichero propiedad"));
}

// ---- output choice

namespace {

// Receipt paper counts as matrix only when conRecibo is set: SeleccionaSalida passes true,
// SeleccionaSalidaDirecta false.
bool PapelMatricial(TPapelImpresora papel, bool conRecibo) {
    switch (papel) {
    case pi11Pulgadas:
    case pi12Pulgadas:
    case pi8_5Pulgadas:
    case piTalon:
    case PiPagare:
    case pi6Pulgadas:
    case pi8Pulgadas: return true;
    case piReciboNormalizado: return conRecibo;
    default: return false;
    }
}

// The printer the paper asks for, ticking the box of its kind.
void Preselecciona(TSETUPIMPRESORA& d, TPapelImpresora papel, bool conRecibo) {
    const auto elige = [&](const QString& texto) {
        const int i = d.UltimaQueContiene(texto);
        if (i >= 0) d.CImpresoras->setCurrentIndex(i);
    };
    // Matrix papers and the plain ticket roll tick the matrix box; only the Windows roll ticks its
    // own, and any other paper leaves the dialog as it is.
    if (PapelMatricial(papel, conRecibo)) {
        d.KMatriciales->setChecked(true);
        elige(QStringLiteral("MATRI"));
    } else if (papel == piRolloTicket) {
        d.KMatriciales->setChecked(true);
        elige(QStringLiteral("Ticket"));
    } else if (papel == piRolloTicketW) {
        d.KTicketeraW->setChecked(true);
        elige(QStringLiteral("TicketeraW"));
    }
}

}  // namespace

void TIBReportDocGet::SeleccionaSalida() {
    Cancelado = false;
    if (PDFSilencioso) return;
    NombreFichero.clear();
    TSETUPIMPRESORA d;
    d.AutoAcepta = SalidaAutomatica;
    // Read before Preselecciona moves the selection, so terminaSalida can give back the printer
    // that was current before the paper's choice.
    impresoraInicial_ = d.CImpresoras->currentIndex();
    Preselecciona(d, PapelImpresora, true);
    TipoSalida = tsImpresora;
    if (PDFForzado) d.KPdf->setChecked(true);
    d.KExcelSinCab->setEnabled(false);
    if (ConfigurarImpresora) d.ConfiguraAlAceptar = true;

    const int resultado = EntornoImp().EjecutaDialogoSalida(d);

    // A spreadsheet always goes to a file, never to screen or PDF, even from a cancelled dialog,
    // since this runs before the result is tested.
    if (d.KExcel->isChecked()) {
        d.KFichero->setChecked(true);
        d.KPantalla->setChecked(false);
        d.KPdf->setChecked(false);
    }
    if (resultado == QDialog::Accepted) {
        SistemaImpresoras& impresoras = EntornoImp().Impresoras();
        impresoras.PonActual(d.CImpresoras->currentIndex());
        const QString nombre = d.CImpresoras->currentText().toUpper();
        // Later boxes win: screen, PDF or Windows ticket replaces the graphic output of a TERMINAL
        // printer.
        if (nombre.contains(QLatin1String("TERMINAL"))) TipoSalida = tsGrafico;
        if (d.KMatriciales->isChecked()) TipoImpresora = tiMatricial;
        if (d.KPantalla->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsPantalla;
        }
        if (d.KPdf->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsPDF;
            pdf_->FileName.clear();
        }
        if (d.KTicketeraW->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsTicketeraWindows;
        }
    }
    if (d.KFichero->isChecked()) {
        if (!d.KExcel->isChecked()) {
            // A blank name becomes "Default.DOC"; "factura" becomes "factura.PRN"; "carta.DOC"
            // stays. The test is case-sensitive, so "carta.doc" becomes "carta.doc.PRN".
            NombreFichero = d.NombreFichero();
            if (NombreFichero.trimmed().isEmpty())
                NombreFichero = QStringLiteral("Default.DOC");
            else if (!NombreFichero.contains(QLatin1String(".DOC")))
                NombreFichero += QStringLiteral(".PRN");
        }
        if (d.KExcel->isChecked()) EsExcel = true;
        Fichero = true;
    }
    if (resultado != QDialog::Accepted) Cancelado = true;
}

// No dialog is shown: the dialog object only supplies the preselected printer, which becomes
// current at once, and receipt paper is not treated as matrix.
void TIBReportDocGet::SeleccionaSalidaDirecta() {
    Cancelado = false;
    TSETUPIMPRESORA d;
    impresoraInicial_ = d.CImpresoras->currentIndex();
    Preselecciona(d, PapelImpresora, false);
    TipoSalida = tsImpresora;
    EntornoImp().Impresoras().PonActual(d.CImpresoras->currentIndex());
    if (d.CImpresoras->currentText().toUpper().contains(QLatin1String("TERMINAL"))) TipoSalida = tsGrafico;
    if (d.KMatriciales->isChecked()) TipoImpresora = tiMatricial;
}
