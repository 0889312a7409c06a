// The goods-receipt screen's state marks and the guards around them: the state combo, whether the
// current document may be changed or deleted (and the reopening of a closed entry), the deletion,
// and the actions that move the marks or rework the totals. Every read and write goes through
// MarcasEntradasCompras, RecalculoCompras, EdicionEntradasCompras and DocumentosCompras.
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/EdicionEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecalculoCompras.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentasCombo.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBComboBox.h"

using EdicionEntradasCompras::AccionEdicion;

namespace {

const QString kBorrarUno = QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... ");

// True only when the user answers Ok; Cancel or any other answer gives false, so every caller
// treats a closed box as a refusal.
bool Confirma(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// Example: a header whose Periodo is only spaces trims to empty and falls back to the screen's
// periodo_; otherwise the header's own trimmed period wins.
QString Periodo(const TCabeceraCompras& c, const QString& periodo) {
    return c.Periodo.trimmed().isEmpty() ? periodo : c.Periodo.trimmed();
}

// Delete, alone or with Ctrl, on either grid runs the navigator's delete. An open cell editor keeps
// the key to itself: it never reaches the grid.
class TeclasBorrado : public QObject {
public:
    // Parented to the form, so one filter outlives both grids it is installed on and is destroyed
    // with the form.
    explicit TeclasBorrado(THALBARANESENTRADAS* f) : QObject(f), f_(f) {}

protected:
    // The modifiers are never read, which is why Ctrl+Delete behaves like Delete; returning true
    // keeps the key from the grid, while every other event goes on to the base filter.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            f_->BorraDocumentoActual();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    THALBARANESENTRADAS* f_;
};

}  // namespace

// Index 0 is the combo's title; indexes 1 to 4 carry "Si" or "No" as item data, one per mark,
// rewritten later by PintaMarcas.
void THALBARANESENTRADAS::CreaEstadoDocumento() {
    CEstadoDocumento = ComboBarra(this, "CEstadoDocumento");
    PreparaComboEstado(CEstadoDocumento);
    CEstadoDocumento->addItems({QStringLiteral("Estado Documento"), QStringLiteral("Listado"),
                                QStringLiteral("Cerrado"), QStringLiteral("Contabilizado"), QStringLiteral("Cobrado")});
    // Starts at 1, so the title entry gets no data; all four marks start as "No" until the first
    // repaint.
    for (int i = 1; i < CEstadoDocumento->count(); ++i) CEstadoDocumento->setItemData(i, QStringLiteral("No"));
    // The first entry has no box: the combo opens on the first mark.
    CEstadoDocumento->setCurrentIndex(1);
    BarraSuperior->addWidget(CEstadoDocumento);
    // Picking an entry changes no mark: it only reads the marks again and repaints them, inside
    // the command wrapper.
    connect(CEstadoDocumento, qOverload<int>(&QComboBox::activated), this, [this] {
        shell::EjecutaComando(lcCompras, "CEstadoDocumento", [this] {
            PintaEstadoDocumento();
            return true;
        });
    });
    // One filter instance serves both grids, so Delete behaves the same on headers and on lines.
    auto* teclas = new TeclasBorrado(this);
    BCabCompras->installEventFilter(teclas);
    BLinCompras->installEventFilter(teclas);
}

namespace {

// The array order fixes the mapping Listada to 1, Cerrado to 2, Contabilizada to 3, Cobrada to 4;
// MarcarComoPagada relies on index 4 being Cobrado. A null combo or one with fewer than five
// entries is left untouched.
void PintaMarcas(QComboBox* c, const MarcasEntradasCompras::TMarcas& m) {
    if (!c || c->count() < 5) return;
    const bool marcas[] = {m.Listada, m.Cerrado, m.Contabilizada, m.Cobrada};
    for (int i = 0; i < 4; ++i) c->setItemData(i + 1, marcas[i] ? QStringLiteral("Si") : QStringLiteral("No"));
    c->update();
}

}  // namespace

// With no document loaded in the lines (documentoLineas_ zero or below), a default-constructed
// TMarcas is painted instead of one read from the database.
void THALBARANESENTRADAS::PintaEstadoDocumento() {
    if (!CEstadoDocumento || CEstadoDocumento->count() < 5) return;
    MarcasEntradasCompras::TMarcas m;
    if (documentoLineas_ > 0) m = MarcasEntradasCompras::Marcas(documentoLineas_);
    PintaMarcas(CEstadoDocumento, m);
}

// Takes the marks from totals already in hand instead of querying by document number; the count
// check is left to PintaMarcas.
void THALBARANESENTRADAS::PintaEstadoDocumento(const TTotalesCompras& Totales) {
    PintaMarcas(CEstadoDocumento, MarcasEntradasCompras::Marcas(Totales));
}

void THALBARANESENTRADAS::EstadoDocumento() {
    CEstadoDocumento->setFocus();
    shell::EjecutaComando(lcCompras, "EstadoDocumento", [this] {
        PintaEstadoDocumento();
        return true;
    });
}

// An out-of-range filaCabecera_ gives a default header; the callers below treat a Documento of 0
// as no document and stop.
TCabeceraCompras THALBARANESENTRADAS::CabeceraMostrada() const {
    if (filaCabecera_ < 0 || size_t(filaCabecera_) >= cabeceras_.size()) return {};
    return cabeceras_[size_t(filaCabecera_)];
}

// ---------------------------------------------------------------------------------------------
// Guards

bool THALBARANESENTRADAS::AbreFactura(const TCabeceraCompras& c) {
    // Declining the question returns false before anything is written.
    if (!Confirma(MarcasEntradasCompras::PreguntaAbre(c.Entrada))) return false;
    try {
        // An fb::Error from the database is logged with its text, while the user sees only the
        // fixed kAbreImposible message.
        MarcasEntradasCompras::AbreEntrada(c.Entrada, c.FechaFra);
    } catch (const fb::Error& e) {
        // The database refuses an entry with payments; what it said goes to the log.
        qCWarning(lcCompras, "AbreFactura %s: %s", qUtf8Printable(c.Entrada), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, MarcasEntradasCompras::kAbreImposible);
        return false;
    }
    // Repainted only after a successful reopening, so the combo shows the entry as no longer
    // closed.
    PintaEstadoDocumento();
    return true;
}

bool THALBARANESENTRADAS::PreguntaAbrirFactura() {
    return shell::EjecutaComando(lcCompras, "PreguntaAbrirFactura", [this] { return AbreFactura(CabeceraMostrada()); });
}

// Accion arrives as an int and is cast back; Rechaza shows Mensaje as a warning when Aviso is set
// and as an error otherwise; Reabre asks and reopens through AbreFactura. A value outside the four
// cases falls through to false.
bool THALBARANESENTRADAS::SigueGuarda(int Accion, const QString& Mensaje, bool Aviso, const TCabeceraCompras& c) {
    switch (AccionEdicion(Accion)) {
        case AccionEdicion::Permite: return true;
        case AccionEdicion::Rechaza:
            core::mensaje(Aviso ? core::TipoMensaje::Aviso : core::TipoMensaje::Error, Mensaje);
            return false;
        case AccionEdicion::Confirma: return Confirma(Mensaje);
        case AccionEdicion::Reabre: return AbreFactura(c);
    }
    return false;
}

bool THALBARANESENTRADAS::PermiteEdicion(bool Linea) {
    return shell::EjecutaComando(lcCompras, "PermiteEdicion", [&] {
        // For a line the header is the one whose lines are shown; for a header it is the row being
        // typed while one is pending, otherwise the grid's current row.
        const int fc = Linea ? filaCabecera_ : (cabeceraPendiente_ ? filaCabeceraTecleada_ : BCabCompras->currentRow());
        if (fc < 0 || size_t(fc) >= cabeceras_.size()) return false;
        const TCabeceraCompras c = cabeceras_[size_t(fc)];
        if (c.Documento == 0) {
            // A new header: only the period's accounting may stop it.
            if (!DocumentosCompras::DelPrograma().ContabilidadCerrada(periodo_)) return true;
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Contabilidad CERRADA ..."));
            return false;
        }
        // Estado is read fresh from the database on every call, so a change made elsewhere since
        // loading is seen here.
        const auto e = EdicionEntradasCompras::Estado(c.Documento, c.Entrada, c.FechaFra);
        if (!e) return true;  // deleted meanwhile: the save itself says so
        // The right to modify a closed entry comes from the program's modules and is passed to
        // both the line and the header decisions.
        const bool derecho = EdicionEntradasCompras::DerechoModificarCerrada(negocio::ModulosDelPrograma());
        EdicionEntradasCompras::TGuarda g;
        if (Linea) {
            // Same rule as the header: a line being typed uses its remembered row, otherwise the
            // current row.
            const int fl = lineaPendiente_ ? filaLineaTecleada_ : BLinCompras->currentRow();
            const bool hay = fl >= 0 && size_t(fl) < lineas_.size();
            // Example: no valid row, or a row whose Primario is 0, counts as inserting a new line
            // rather than changing a saved one.
            const bool insertando = !hay || lineas_[size_t(fl)].Primario == 0;
            g = EdicionEntradasCompras::Linea(*e, derecho, insertando,
                                              ModoPantalla == ColumnasCompras::Modo::Mediciones,
                                              hay ? lineas_[size_t(fl)].ContraPartida : QString());
        } else {
            g = EdicionEntradasCompras::Cabecera(*e, derecho);
        }
        if (!SigueGuarda(int(g.Accion), g.Mensaje, g.Aviso, c)) return false;
        // A header reopened that still shows closed gets the reopening once more.
        if (!Linea && g.Accion == AccionEdicion::Reabre &&
            MarcasEntradasCompras::AbreSiSigueCerrada(c.Documento, c.Entrada, c.FechaFra))
            PintaEstadoDocumento();
        return true;
    });
}

// Unlike PermiteEdicion, a document whose state can no longer be read gives false, and no command
// wrapper is used; the totals actions call it before touching a document.
bool THALBARANESENTRADAS::PermiteDocumento(const TCabeceraCompras& c) {
    const auto e = EdicionEntradasCompras::Estado(c.Documento, c.Entrada, c.FechaFra);
    if (!e) return false;
    const EdicionEntradasCompras::TGuarda g =
        EdicionEntradasCompras::Cabecera(*e, EdicionEntradasCompras::DerechoModificarCerrada(
                                                 negocio::ModulosDelPrograma()));
    return SigueGuarda(int(g.Accion), g.Mensaje, g.Aviso, c);
}

// Returns true when the delete must stop, after the message has been shown. Any action other than
// Rechaza lets it go on, and only Reabre sets Reabrir, leaving the reopening to the caller.
bool THALBARANESENTRADAS::RechazaBorrado(const TCabeceraCompras& c, bool& Reabrir) {
    Reabrir = false;
    const auto e = EdicionEntradasCompras::Estado(c.Documento, c.Entrada, c.FechaFra);
    if (!e) return true;  // deleted meanwhile: nothing left to delete
    const EdicionEntradasCompras::TGuarda g =
        EdicionEntradasCompras::Borrado(*e,
                                        EdicionEntradasCompras::DerechoModificarCerrada(negocio::ModulosDelPrograma()));
    if (g.Accion == AccionEdicion::Rechaza) {
        core::mensaje(g.Aviso ? core::TipoMensaje::Aviso : core::TipoMensaje::Error, g.Mensaje);
        return true;
    }
    Reabrir = g.Accion == AccionEdicion::Reabre;
    return false;
}

// An unsaved header (Documento 0) cannot be deleted; when a reopening is needed, AbreFactura asks
// its own question and may still refuse.
bool THALBARANESENTRADAS::PermiteBorrado() {
    return shell::EjecutaComando(lcCompras, "PermiteBorrado", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        if (c.Documento == 0) return false;
        bool reabrir = false;
        if (RechazaBorrado(c, reabrir)) return false;
        return !reabrir || AbreFactura(c);
    });
}

// The focus is read before the command runs and alone decides between deleting the current line
// and deleting the whole document; a cell editor inside the line grid counts as the line grid.
void THALBARANESENTRADAS::BorraDocumentoActual() {
    QWidget* foco = focusWidget();
    const bool enLineas = foco == BLinCompras || BLinCompras->isAncestorOf(foco);
    shell::EjecutaComando(lcCompras, "BorraDocumentoActual", [&] {
        const TCabeceraCompras c = CabeceraMostrada();
        if (c.Documento == 0) return false;
        const int fl = BLinCompras->currentRow();
        double primario = 0;
        if (enLineas) {
            // Only a saved line (nonzero Primario) can be deleted; a new row not yet written is
            // left alone.
            if (fl < 0 || size_t(fl) >= lineas_.size() || lineas_[size_t(fl)].Primario == 0) return false;
            primario = lineas_[size_t(fl)].Primario;
        }
        bool reabrir = false;
        if (RechazaBorrado(c, reabrir)) return false;
        // Asked before reopening, so that a delete given up leaves the entry as it was.
        if (!Confirma(kBorrarUno)) return false;
        if (reabrir && !AbreFactura(c)) return false;
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        if (enLineas) {
            compras.BorraLinea(primario);
            CargaLineas();
            // The cursor keeps its row number, clamped to the new last row: with five rows and the
            // last one deleted (fl 4), row 3 becomes current.
            BLinCompras->setCurrentCell(std::min(fl, BLinCompras->rowCount() - 1), BLinCompras->currentColumn());
            return true;
        }
        // The list stays on the document after the one deleted (or before it, at the end).
        const int fc = filaCabecera_;
        // Example: with documents 10, 11 and 12 and the last one shown (fc 2), siguiente becomes
        // 11; a single header leaves siguiente at 0. A next row with Documento 0, an unsaved
        // header, is skipped in favour of the previous one.
        double siguiente = 0;
        if (size_t(fc + 1) < cabeceras_.size() && cabeceras_[size_t(fc + 1)].Documento > 0)
            siguiente = cabeceras_[size_t(fc + 1)].Documento;
        else if (fc > 0)
            siguiente = cabeceras_[size_t(fc - 1)].Documento;
        // The document is deleted only after siguiente has been read from the old list, because
        // CargaDocumentos rebuilds cabeceras_.
        compras.BorraDocumento(TClaveCompras{c.Documento});
        CargaDocumentos(siguiente);
        BCabCompras->setFocus();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Marks

void THALBARANESENTRADAS::DesContabilizaEntrada() {
    // ImpideDescontabilizar returns a refusal text or an empty string; only an empty one leads to
    // the question and to Descontabiliza, whose own refusal text shares the same warning path.
    // Declining the question ends without any message.
    shell::EjecutaComando(lcCompras, "DesContabilizaEntrada", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        const QString entrada = c.Entrada.trimmed();
        const QString periodo = Periodo(c, periodo_);
        QString rechazo = MarcasEntradasCompras::ImpideDescontabilizar(entrada, periodo);
        if (rechazo.isEmpty()) {
            if (!Confirma(MarcasEntradasCompras::PreguntaDescontabiliza(entrada))) return false;
            rechazo =
                MarcasEntradasCompras::Descontabiliza(entrada, periodo, {TAp().FacturaRecibida, TAp().AbonoRecibido},
                                                      AnulacionEfectos::Pagos);
        }
        if (!rechazo.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, rechazo);
            return false;
        }
        // The same document is loaded again so that its headers and marks show the undone
        // accounting.
        CargaDocumentos(c.Documento);
        BCabCompras->setFocus();
        return true;
    });
}

// Toggles the paid mark: an entry already marked is offered the unmarking, and an unmarked one the
// marking. It needs a saved document with a non-blank entry.
void THALBARANESENTRADAS::MarcarComoPagada() {
    shell::EjecutaComando(lcCompras, "MarcarComoPagada", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        if (c.Documento == 0 || c.Entrada.trimmed().isEmpty()) return false;
        const bool marcar = !MarcasEntradasCompras::Cobrada(c.Documento);
        if (!Confirma(MarcasEntradasCompras::PreguntaCobrada(c.Entrada.trimmed(), marcar))) return false;
        MarcasEntradasCompras::MarcaCobrada(c.Documento, marcar);
        PintaEstadoDocumento();
        // Selects index 4, Cobrado, so the mark just changed is the one on show.
        CEstadoDocumento->setCurrentIndex(4);
        BCabCompras->setFocus();
        return true;
    });
}

void THALBARANESENTRADAS::ListaEntradasPendientesMarcaPagada() {
    shell::EjecutaComando(lcCompras, "ListaEntradasPendientesMarcaPagada", [this] {
        // A caller-set EligeSalida takes precedence; otherwise the output is chosen interactively,
        // and a cancelled choice returns false to the listing.
        MarcasEntradasCompras::ListaPendientesPago(EligeSalida ? EligeSalida : [](IBQReportGet& l) {
            l.SeleccionaSalida();
            return !l.Cancelado();
        });
        return true;
    });
    BCabCompras->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Totals

void THALBARANESENTRADAS::ARecalculaTotales() {
    shell::EjecutaComando(lcCompras, "ARecalculaTotales", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        // PermiteDocumento may itself ask a question or reopen the entry before the recalculation
        // question is even shown.
        if (c.Documento == 0 || !PermiteDocumento(c)) return false;
        if (!Confirma(RecalculoCompras::kPreguntaRecalcula)) return false;
        {
            // The block limits the CursorEspera object to the recalculation, so it is gone before
            // the document is loaded again.
            CursorEspera espera;
            const TRegistroAp& ap = TAp();
            // The five VAT rates of the current settings are passed in order Iva1 to Iva5.
            RecalculoCompras::DelPrograma().RecalculaTotales(c.Documento,
                                                             {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5});
        }
        CargaDocumentos(c.Documento);
        BCabCompras->setFocus();
        return true;
    });
}

void THALBARANESENTRADAS::AjustarImporte() {
    shell::EjecutaComando(lcCompras, "AjustarImporte", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        if (c.Documento == 0 || !PermiteDocumento(c)) return false;
        const QString periodo = Periodo(c, periodo_);
        const double actual = RecalculoCompras::DelPrograma().AjusteActual(c.Albaran, c.Entrada, periodo);
        const QString titulo = RecalculoCompras::kTituloAjuste;
        const QString pregunta = RecalculoCompras::PromptAjuste(c.Albaran, c.Entrada);
        // The current adjustment, formatted with two decimals, is the text the prompt opens with.
        QString valor = fb::formatNumber(actual, QStringLiteral("0.00"));
        if (!PreguntaTexto(titulo, pregunta, valor)) return false;  // cancelled: nothing written, nothing said
        // A text that is no amount would read as 0 and clear the adjustment: refused instead.
        static const QRegularExpression importe(QStringLiteral(R"(^\s*-?(\d{1,3}(\.\d{3})*|\d+)(,\d*)?\s*$)"));
        const double ajuste = FuncionesTexto::TextoToReal(valor);
        // A blank text skips both checks and goes straight to AjustaImporte.
        if (!valor.trimmed().isEmpty() && (!importe.match(valor).hasMatch() || !core::EsImporteValido(ajuste))) {
            core::mensaje(core::TipoMensaje::Aviso, core::TextoImporteIncorrecto());
            return false;
        }
        RecalculoCompras::DelPrograma().AjustaImporte(c.Albaran, c.Entrada, periodo, ajuste);
        core::mensaje(core::TipoMensaje::Aviso, RecalculoCompras::kImporteAjustado);
        BCabCompras->setFocus();
        return true;
    });
}

void THALBARANESENTRADAS::AjusteIva188() {
    shell::EjecutaComando(lcCompras, "AjusteIva188", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        // The VAT rates are rewritten while the wait cursor is up; only the lines are loaded again
        // afterwards, not the header list.
        if (c.Documento == 0 || !PermiteDocumento(c)) return false;
        {
            CursorEspera espera;
            // The former reduced and general rates.
            RecalculoCompras::DelPrograma().AjustaIva(c.Documento, 8, 18);
        }
        CargaLineas();
        return true;
    });
}

void THALBARANESENTRADAS::AjusteIva2110() {
    shell::EjecutaComando(lcCompras, "AjusteIva2110", [this] {
        const TCabeceraCompras c = CabeceraMostrada();
        if (c.Documento == 0 || !PermiteDocumento(c)) return false;
        {
            CursorEspera espera;
            // Same as AjusteIva188 but with the first two rates of the current settings instead of
            // fixed numbers.
            RecalculoCompras::DelPrograma().AjustaIva(c.Documento, TAp().Iva1, TAp().Iva2);
        }
        CargaLineas();
        return true;
    });
}
