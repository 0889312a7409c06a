// The goods-receipt screen's tools: purchase statements, labels and the piece-mark list of the
// document, the promotion of its entry's articles, the warehouse exits made from it, the stored
// grid layouts and the panels' part of the screen fit.
#include <QDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/EtiquetasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/PintadoCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/PromocionesCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecepcionAlbaranesVenta.h"
#include "ClienteServidor/Facturacion/purchases/ExtractosCompras.h"
#include "ClienteServidor/Facturacion/purchases/ParrillasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBReportEtiGet.h"

namespace {

// A null focus gives false; the grid itself or any widget inside it, such as an open cell editor,
// counts as focus on it.
bool TieneFoco(const QWidget* rejilla, const QWidget* foco) {
    return foco && (foco == rejilla || rejilla->isAncestorOf(foco));
}

// Appends one column to the listing; the field name is read as Latin-1 and the width is narrowed
// to quint16.
void ColumnaListado(IBQReportGet& l, FuenteDatos* f, const char* campo, const QString& titulo, TTipoPicture picture,
                    int ancho) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = QString::fromLatin1(campo);
    c.ListaFuente = f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
}

// An invalid date prints as an empty string instead of a formatted one.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

// Shown by MarcaPromocion when TrabajoPendiente reports work still being typed.
const QString kModificando = QStringLiteral("Operación No Aplicable MODIFICANDO datos ...");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statements

void THALBARANESENTRADAS::Extracto(const QString& Titulo, bool Proveedor, bool Articulo) {
    // Uses the grids' current rows; the provider code is 0 and the article empty whenever its flag
    // is off or its row is out of range, so the statement opens unfiltered on that side.
    shell::EjecutaComando(lcCompras, "Extracto", [&] {
        const int fc = BCabCompras->currentRow(), fl = BLinCompras->currentRow();
        ExtractosCompras::Abre(
            this, Titulo, Proveedor && fc >= 0 && size_t(fc) < cabeceras_.size() ? cabeceras_[size_t(fc)].Codigo : 0,
            Articulo && fl >= 0 && size_t(fl) < lineas_.size() ? lineas_[size_t(fl)].Articulo : QString());
        return true;
    });
    BLinCompras->setFocus();
}

void THALBARANESENTRADAS::ExtractoProveedor() { Extracto(QStringLiteral("Extracto Compras Proveedor"), true, false); }
void THALBARANESENTRADAS::ExtractoArticulo() { Extracto(QStringLiteral("Extracto Compras Articulo"), false, true); }
void THALBARANESENTRADAS::ExtractoProveedoryArticulo() {
    Extracto(QStringLiteral("Extracto Compras Proveedor y Articulo"), true, true);
}

// ---------------------------------------------------------------------------------------------
// Labels and the piece-mark list

void THALBARANESENTRADAS::ListaEtiquetasEntrada(bool UnaPorLinea) {
    // Nothing happens, not even the focus change, without a saved document.
    const double documento = DocumentoActual();
    if (documento <= 0) return;
    shell::EjecutaComando(lcCompras, "ListaEtiquetasEntrada", [&] {
        TDMFactu& f = DMFactu();
        TIBReportEtiGet REtiqueta;
        bool existe = false;
        // Loads the "Compras" label design into REtiqueta; existe reports whether such a design
        // was found.
        f.CargaDisenoEtiqueta(QStringLiteral("Compras"), 1, 6, REtiqueta, existe);
        if (!existe) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Configure Diseño ..."));
            return false;
        }
        // Fills f.FEtiquetas for the document, one label per line when UnaPorLinea is set.
        EtiquetasCompras::Abre(negocio::ModulosDelPrograma(), f.FEtiquetas, documento, UnaPorLinea);
        FuenteDatos SEtiquetas;
        // SEtiquetas is local and the report holds only its address, so it must stay in scope
        // until Imprime returns.
        SEtiquetas.setDataSet(&f.FEtiquetas);
        REtiqueta.TablaEtiqueta = &SEtiquetas;
        // Every field of the label is passed through PintadoCompras before it is printed.
        REtiqueta.AlPintarCampo = [](TIBReportEtiGet&, const QString& campo, QString& valor) {
            valor = PintadoCompras::CampoEtiqueta(campo, valor);
        };
        REtiqueta.SeleccionaSalida();
        // Rewinds the label table so printing starts at its first row.
        f.FEtiquetas.first();
        REtiqueta.Imprime();
        return true;
    });
    BLinCompras->setFocus();
}

void THALBARANESENTRADAS::ListarEtiquetas() { ListaEtiquetasEntrada(false); }
void THALBARANESENTRADAS::Listar1Etiqueta() { ListaEtiquetasEntrada(true); }

void THALBARANESENTRADAS::ListaMarcasStock() {
    const int fc = BCabCompras->currentRow();
    const double documento = DocumentoActual();
    if (documento <= 0) return;
    const TCabeceraCompras c = cabeceras_[size_t(fc)];
    // Painting is off while the listing runs and is turned back on after the catch, so it is
    // restored after a std::exception as well.
    setUpdatesEnabled(false);
    try {
        TIBDataGet& lineas = DMFactu().FTemLinCompras;
        EtiquetasCompras::AbreMarcasPieza(lineas, documento);
        FuenteDatos fuente;
        fuente.setDataSet(&lineas);
        IBQReportGet RMarcasStock;
        RMarcasStock.PonBaseDatos(&DMFactu().DataFactu);
        RMarcasStock.DataSource = &fuente;
        RMarcasStock.Empresa = TAp().NombreEmpresa;
        RMarcasStock.Periodo = TAp().Periodo;
        ColumnaListado(RMarcasStock, &fuente, "Articulo", QStringLiteral("Articulo"), tpSinPicture, 20);
        ColumnaListado(RMarcasStock, &fuente, "Denominacion", QStringLiteral("Denominación"), tpSinPicture, 40);
        ColumnaListado(RMarcasStock, &fuente, "PiezaNumero", QStringLiteral("Marca Pieza"), tpSinPicture, 12);
        ColumnaListado(RMarcasStock, &fuente, "TotalUnidades", QStringLiteral("Unidades"), tpDecimal2, 14);
        // Four label and value pairs for the listing's conditions: delivery note, its date, entry
        // and its date.
        RMarcasStock.CondicionesA = {QStringLiteral("Albarán: "),  c.Albaran,
                                     QStringLiteral("De Fecha: "), Fecha(c.FechaAlb),
                                     QStringLiteral("Entrada: "),  c.Entrada,
                                     QStringLiteral("De Fecha: "), Fecha(c.FechaFra)};
        RMarcasStock.SeleccionaSalida();
        lineas.first();
        RMarcasStock.Imprime();
        // A graphic output is also sent to the terminal printing of the current user.
        if (RMarcasStock.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "ListaMarcasStock: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Listando RMarcasStock ..."));
    }
    setUpdatesEnabled(true);
    BLinCompras->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Promotions

void THALBARANESENTRADAS::MarcaPromocion(bool Activa) {
    // Applying needs a nonzero DescuentoPromocionTX; retiring is always allowed.
    if (Activa && OpModulos().DescuentoPromocionTX == 0) return;
    if (TrabajoPendiente()) {
        core::mensaje(core::TipoMensaje::Aviso, kModificando);
        return;
    }
    const int fc = BCabCompras->currentRow();
    if (DocumentoActual() <= 0) return;
    const QString entrada = cabeceras_[size_t(fc)].Entrada.trimmed();
    if (entrada.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, PromocionesCompras::kEntradaEnBlanco);
        return;
    }
    // For a retirement tanto stays 0 and the default question is the retirement one.
    double tanto = 0;
    QString pregunta = PromocionesCompras::PreguntaRetirar(entrada);
    if (Activa) {
        QString texto;
        if (!PreguntaTexto(PromocionesCompras::kTitulo, PromocionesCompras::kPregunta, texto)) return;
        // An unreadable percentage stops before any question is asked.
        const std::optional<double> leido = PromocionesCompras::LeeTanto(texto);
        if (!leido) {
            core::mensaje(core::TipoMensaje::Aviso, PromocionesCompras::kTantoIncorrecto);
            return;
        }
        tanto = *leido;
        // The typed text is echoed with dots turned into commas: "2.5" appears as "2,5".
        pregunta =
            PromocionesCompras::PreguntaActivar(texto.trimmed().replace(QLatin1Char('.'), QLatin1Char(',')), entrada);
    }
    // Only Ok runs the command; either answer still ends with the focus on the header grid.
    if (core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel) == core::Respuesta::Ok) {
        shell::EjecutaComando(lcCompras, "Promocion", [&] {
            if (Activa)
                PromocionesCompras::DelPrograma().Aplica(entrada, periodo_, tanto);
            else
                PromocionesCompras::DelPrograma().Retira(entrada, periodo_);
            core::mensaje(core::TipoMensaje::Aviso,
                          Activa ? PromocionesCompras::kActivada : PromocionesCompras::kRetirada);
            return true;
        });
    }
    BCabCompras->setFocus();
}

void THALBARANESENTRADAS::AplicarPromocion() { MarcaPromocion(true); }
void THALBARANESENTRADAS::RetiraPromocion() { MarcaPromocion(false); }

// ---------------------------------------------------------------------------------------------
// Warehouse exits

void THALBARANESENTRADAS::SalidaAlmacenDocumento(bool Albaranes) {
    // With no saved document only the focus moves.
    const double documento = DocumentoActual();
    if (documento > 0) {
        TResultadoRecepcionVentas r;
        try {
            // Albaranes chooses sales delivery notes; otherwise a production exit is generated
            // from the document.
            r = Albaranes ? RecepcionAlbaranesVenta::DelPrograma().GeneraAlbaranesVenta(documento)
                          : RecepcionAlbaranesVenta::DelPrograma().GeneraSalidaProduccion(documento);
        } catch (const fb::Error& e) {
            core::mensaje(core::TipoMensaje::Error, e.message());
            BCabCompras->setFocus();
            return;
        }
        // A production exit is always reported, while delivery notes are reported only when some
        // were made.
        if (!Albaranes)
            core::mensaje(core::TipoMensaje::Aviso, RecepcionAlbaranesVenta::AvisoSalida(r.Salida));
        else if (!r.Albaranes.isEmpty())
            core::mensaje(core::TipoMensaje::Aviso, RecepcionAlbaranesVenta::AvisoAlbaranes(r.Albaranes));
    }
    BCabCompras->setFocus();
}

void THALBARANESENTRADAS::SalidaAlmacenFactura() { SalidaAlmacenDocumento(true); }
void THALBARANESENTRADAS::SalidaAlmacen() { SalidaAlmacenDocumento(false); }

// ---------------------------------------------------------------------------------------------
// Layouts and screen fit

void THALBARANESENTRADAS::RedimensionarParrilla() {
    // The focus is read first; the layout saved is that of the grid holding it, each with its own
    // fields and storage key.
    const QWidget* foco = focusWidget();
    shell::EjecutaComando(lcCompras, "RedimensionarParrilla", [&] {
        if (TieneFoco(BLinCompras, foco))
            return ParrillasCompras::Graba(*BLinCompras, CamposLineas(), ParrillasCompras::kLineas);
        if (TieneFoco(BCabCompras, foco))
            return ParrillasCompras::Graba(*BCabCompras, CamposCabecera(), ParrillasCompras::kCabecera);
        // With the focus on neither grid nothing is saved and the request only goes to the log.
        qCInfo(lcCompras) << "Ajuste de parrilla pedido sin el foco en una parrilla";
        return false;
    });
}

void THALBARANESENTRADAS::AjustaPaneles() {
    const QScreen* s = screen();
    // Without a screen a width of 800 is assumed, which gives no shift.
    AjustaPaneles(s ? s->geometry().width() : 800);
}

void THALBARANESENTRADAS::AjustaPaneles(int AnchoPantalla) {
    // Runs once per form; later calls return at once.
    if (panelesAjustados_) return;
    setUpdatesEnabled(false);
    // Integer division truncates toward zero, as the shift was always computed; a narrower screen
    // moves the controls left, never past the panel's edge.
    const int desplazamiento = (AnchoPantalla - 800) / 2;
    // A panel missing under either name, or one without a layout, is skipped.
    for (const char* nombre : {"PNombreArticulos", "PPie"})
        if (auto* panel = findChild<QWidget*>(QString::fromLatin1(nombre)))
            if (QLayout* l = panel->layout()) {
                QMargins m = l->contentsMargins();
                m.setLeft(std::max(0, m.left() + desplazamiento));
                l->setContentsMargins(m);
            }
    panelesAjustados_ = true;
    setUpdatesEnabled(true);
}
