// The document extras of the sales screen: the process-menu commands and navigator buttons that
// open the text, observations, advances and extract windows, hand them the document and store
// what they return; withholding, agent and invoice format; the studies mode; the special-price
// column. The rules are ExtrasVentas'.
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QTableWidget>
#include <QToolButton>
#include <exception>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/THANTICIPOSPEDIDOS.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using ventas::ExtrasVentas;

namespace {

// Returns true while the data set is in Edit or Insert state. Browse and every other state count
// as not editing.
bool EnEdicion(const fb::DataSet& ds) {
    return ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert;
}

// A store that failed leaves the document as it was; the user is told why.
void Falla(const char* que, const std::exception& e) {
    qCWarning(lcVentas) << que << e.what();
    // The log line carries the caller's prefix, while the user sees only the exception text.
    core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
}

// Reads a field by name and trims it. A field missing from the data set gives an empty string
// instead of a failed lookup.
QString Campo(const fb::DataSet& ds, const char* nombre) {
    const fb::Field* f = ds.findField(QLatin1String(nombre));
    return f ? f->asString().trimmed() : QString();
}

// Works like Campo for integers: a missing field gives 0. The extract commands pass that 0 on as
// the customer code.
qint32 Entero(const fb::DataSet& ds, const char* nombre) {
    const fb::Field* f = ds.findField(QLatin1String(nombre));
    return f ? f->asInteger() : 0;
}

}  // namespace

// Registers the extras' actions under their captions, with Ctrl+M, Ctrl+E and Ctrl+Alt+B on three
// of them. It also wires two toolbar buttons to the same handlers, gives the header part its
// VAT-nature search and wraps the navigator's print handler. It uses SPObservaciones,
// SBBuscarReferencias and NDocumentos, so it must run after CreaControles has built them.
void THALBARANESFACTURAS::PreparaExtras() {
    AnadeAccion(QStringLiteral("Ventana Textos"), [this] { VentanaTextosExecute(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    AnadeAccion(QStringLiteral("Observaciones"), [this] { ObservacionesExecute(); });
    AnadeAccion(QStringLiteral("Extras Exportación"), [this] { ExtrasExportacionExecute(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    AnadeAccion(QStringLiteral("Extras Naviera"), [this] { ExtrasNavieraExecute(); });
    AnadeAccion(QStringLiteral("Extracto Cliente"), [this] { ExtractoClienteExecute(); });
    AnadeAccion(QStringLiteral("Extracto Articulo"), [this] { ExtractoArticuloExecute(); });
    AnadeAccion(QStringLiteral("Extracto Cliente Articulo"), [this] { ExtractoClienteArticuloExecute(); });
    AnadeAccion(QStringLiteral("Anticipos"), [this] { AnticiposExecute(); });
    AnadeAccion(QStringLiteral("Nota de Carga"), [this] { NotadeCargaExecute(); });
    AnadeAccion(QStringLiteral("Aplicar Retención"), [this] { AplicaRetencionExecute(); });
    AnadeAccion(QStringLiteral("Ver Firma"), [this] { AVerFirmaExecute(); });
    AnadeAccion(QStringLiteral("Cambio Representante"), [this] { ACambioRepresentanteExecute(); });
    AnadeAccion(QStringLiteral("Formato Factura"), [this] { AFormatoFacturaExecute(); });
    AnadeAccion(QStringLiteral("Cambio Precio"), [this] { CambioPrecioExecute(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));

    connect(SPObservaciones, &QToolButton::clicked, this, [this] { ObservacionesExecute(); });
    connect(SBBuscarReferencias, &QToolButton::clicked, this, [this] { SBBuscarReferenciasClick(); });
    // The header part gets the code picked in BuscaNaturalezaIva, or an empty string when the
    // search is cancelled.
    Cabecera().EligeNaturaleza = [this] { return BuscaNaturalezaIva(this); };
    // The load note prints once: the navigator's print button is back to the customer's design.
    if (NDocumentos->AlImprimir) {
        // The previous handler is captured by value into the new lambda. Each print therefore
        // clears the flag first and then still runs the original print. When no handler is set,
        // nothing is wrapped.
        NDocumentos->AlImprimir = [this, imprime = NDocumentos->AlImprimir](QObject* o) {
            Estado.NotaDeCargaActiva = false;
            imprime(o);
        };
    }
}

// ---------------------------------------------------------------------------------------------
// Texts and observations

void THALBARANESFACTURAS::VentanaTextosExecute() {
    // The guards run in this order. Nothing happens while a header is being inserted, or for
    // document 0 or a locked document. A pending new line is cancelled, and any other edit still
    // open on the header or the lines stops the command.
    TDMFactu& f = Contexto().Factu();
    if (f.FCabVentas.state() == fb::DataSetState::Insert) return;
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    // A zero document number stops this command, as it does every storing command in this file. So
    // does a lock reported by DocumentoBloqueado, which is given the screen.
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    if (f.FLinVentas.state() == fb::DataSetState::Insert) f.FLinVentas.cancel();
    if (EnEdicion(f.FCabVentas) || EnEdicion(f.FLinVentas)) return;
    try {
        // The list is cleared first, so texts left by an earlier window cannot be taken as this
        // window's result.
        f.LineasDevueltas.clear();
        // Laid over the text column of the line grid, so that the texts are typed as in the grid.
        int izquierda = 12;
        // The left offset starts at 12 and adds each visible column's width plus 1, up to the
        // first DENOMINACION or TEXTO column. For example, visible columns 80 and 120 wide before
        // it give 12+81+121 = 214 pixels.
        for (const auto& c : BLinVentas->Columns) {
            const QString campo = c->FieldName.trimmed().toUpper();
            if (campo == QLatin1String("DENOMINACION") || campo == QLatin1String("TEXTO")) break;
            if (c->Visible()) izquierda += c->Width() + 1;
        }
        // This is the grid's top-left corner in screen coordinates. The dialog sits 21 pixels
        // below it, and its height is the grid's height less 21, never under 60.
        const QPoint origen = BLinVentas->mapToGlobal(QPoint(0, 0));
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THVENTANATEXTOS"), this, [&](QDialog& d) {
                d.move(origen.x() + izquierda, origen.y() + 21);
                d.resize(d.width(), qMax(60, BLinVentas->height() - 21));
            });
        // Texts are added only when the window was accepted and returned at least one text.
        const QStringList textos = f.LineasDevueltas;
        if (r == QDialog::Accepted && !textos.isEmpty()) {
            LineasVentasPantalla& lineas = Lineas();
            const QString periodo = TAp().Periodo;
            // Each new line goes through the line rules. Its article is read for the period and
            // the line header's warehouse, and when found it is applied with the line's customer.
            // A line whose article is not found keeps what AnadeTextos gave it.
            extras.AnadeTextos(textos, periodo, [&](ventas::TLineaVentas& l) {
                const ventas::TCabeceraLinea cab = lineas.CabeceraLinea();
                if (std::optional<ventas::TArticuloLinea> a = lineas.Reglas().LeeArticulo(l.Articulo, periodo, cab.Almacen))
                    lineas.Reglas().AplicaArticulo(l, *a, lineas.ClienteLinea(), cab, true, true);
            });
            RefrescaTotales();
        }
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Ventana de textos:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error ceando Ventana Textos ...."));
    }
    BLinVentas->setFocus();
}

// Opens the observations dialog on its observations tab with the header's Obs1 to Obs4. When the
// dialog is accepted, GrabaObservaciones stores what the dialog left in LineasDevueltas.
void THALBARANESFACTURAS::ObservacionesExecute() {
    TDMFactu& f = Contexto().Factu();
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    const fb::DataSet& c = f.FCabVentas;
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
        // If the registry builds anything other than THOBSERVACIONES, the setup is skipped and the
        // dialog runs unfilled.
        auto* o = qobject_cast<THOBSERVACIONES*>(&d);
        if (!o) return;
        o->DocumentoVentas = documento;
        o->PObservaciones->setCurrentWidget(o->TabObservaciones);
        o->EObservacion1->setText(Campo(c, "Obs1"));
        o->EObservacion2->setText(Campo(c, "Obs2"));
        o->EObservacion3->setText(Campo(c, "Obs3"));
        o->EObservacion4->setText(Campo(c, "Obs4"));
    });
    if (r == QDialog::Accepted) {
        try {
            extras.GrabaObservaciones(f.LineasDevueltas);
        } catch (const std::exception& e) {
            Falla("Observaciones sin grabar:", e);
        }
    }
    BCabVentas->setFocus();
}

// Reuses the observations dialog on its export tab, filled from LeeExportacion, which is read
// before the dialog opens. When the dialog is accepted, GrabaExportacion stores LineasDevueltas
// and the totals are refreshed. A failure leaves the totals as they were.
void THALBARANESFACTURAS::ExtrasExportacionExecute() {
    TDMFactu& f = Contexto().Factu();
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    const ventas::TExportacion e = extras.LeeExportacion();
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
        auto* o = qobject_cast<THOBSERVACIONES*>(&d);
        if (!o) return;
        o->DocumentoVentas = documento;
        o->PObservaciones->setCurrentWidget(o->TabExportacion);
        // Text fields are set through setText and numbers through PonValor. Each table pairs a
        // dialog field with its value from the TExportacion read above.
        const std::pair<TIBEditGet*, QString> textos[] = {
            {o->ECondicionVenta, e.CondicionVenta}, {o->EFormaEnvio, e.FormaEnvio}, {o->ECondicionEntrega, e.CondicionEntrega},
            {o->EOrigen, e.PuertoSalida},          {o->EDestino, e.PuertoDestino}, {o->EContenedor, e.Contenedor},
            {o->EPrecinto, e.Precinto},            {o->EEmpresaTte, e.EmpresaTte}, {o->EDimensiones, e.Dimensiones},
            {o->EMatricula, e.Matricula},          {o->ECubicaje, e.Fase},         {o->EMercancia, e.Terapeutica}};
        for (const auto& [campo, valor] : textos) campo->setText(valor);
        const std::pair<TIBEditGet*, double> numeros[] = {
            {o->EPesoBruto, e.PesoBruto}, {o->EPesoNeto, e.PesoNeto}, {o->EEmbalaje, e.Embalaje}, {o->EFlete, e.Flete},
            {o->ESeguro, e.Seguro},       {o->EInspeccion, e.Inspeccion}, {o->EBultos, e.Bultos}};
        for (const auto& [campo, valor] : numeros) campo->PonValor(valor);
    });
    if (r == QDialog::Accepted) {
        try {
            extras.GrabaExportacion(f.LineasDevueltas);
            RefrescaTotales();
        } catch (const std::exception& ex) {
            Falla("Datos de exportación sin grabar:", ex);
        }
    }
    BCabVentas->setFocus();
}

void THALBARANESFACTURAS::AVerFirmaExecute() {
    // Unlike the storing commands, this has no zero or lock check. The document number goes to
    // MuestraFirma as read.
    const double documento = ExtrasVentas(Contexto().Factu()).Documento();
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
        if (auto* o = qobject_cast<THOBSERVACIONES*>(&d)) o->MuestraFirma(documento);
    });
}

// ---------------------------------------------------------------------------------------------
// Shipping page, extracts and advances: views only

void THALBARANESFACTURAS::ExtrasNavieraExecute() {
    // Switches to the shipping page. For each group, it reads the party whose code is in the
    // header column of the same name, Shipper or Consignee, and writes five values into the
    // group's fields, found by object name. A group or field that is not found is skipped.
    TDMFactu& f = Contexto().Factu();
    PLineas->setCurrentWidget(TabNaviera);
    const fb::DataSet& c = f.FCabVentas;
    for (const auto& [grupo, columna] : {std::pair{"GShipper", "Shipper"}, std::pair{"GConsignee", "Consignee"}}) {
        auto* g = TabNaviera->findChild<QGroupBox*>(QLatin1String(grupo));
        if (!g) continue;
        ventas::TParteNaviera p;
        try {
            // With the header set closed or empty, p stays default-constructed, and the fields are
            // overwritten with its values.
            if (c.active() && !c.isEmpty()) p = ExtrasVentas::LeeParteNaviera(f.DataFactu, Entero(c, columna));
        } catch (const std::exception& e) {
            // Empty fields would read as a document without shipper or consignee.
            qCWarning(lcVentas) << "Naviera sin leer:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        const std::pair<const char*, QString> valores[] = {
            {"ENOMBRE", p.Denominacion},
            {"EDIRECCION", p.Direccion},
            {"EPOBLACION", (p.Postal + QLatin1Char(' ') + p.Poblacion).trimmed()},
            {"EPROVINCIA", p.Provincia},
            {"EPAIS", p.Pais}};
        for (const auto& [nombre, valor] : valores)
            if (auto* e = g->findChild<TIBGet*>(QLatin1String(nombre))) e->setText(valor);
    }
}

void THALBARANESFACTURAS::ExtractoClienteExecute() {
    TDMFactu& f = Contexto().Factu();
    // The extracts receive the customer and the article through ClienteBusqueda and
    // ArticuloBusqueda on the module, so these must be set before AbreExtracto runs.
    f.ClienteBusqueda = Entero(f.FCabVentas, "Codigo");
    ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Cliente"), this);
    BLinVentas->setFocus();
}

void THALBARANESFACTURAS::ExtractoArticuloExecute() {
    TDMFactu& f = Contexto().Factu();
    // The article code is cut to its first 20 characters.
    f.ArticuloBusqueda = Campo(f.FLinVentas, "Articulo").left(20);
    ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Articulo"), this, true);
    BLinVentas->setFocus();
}

void THALBARANESFACTURAS::ExtractoClienteArticuloExecute() {
    TDMFactu& f = Contexto().Factu();
    f.ClienteBusqueda = Entero(f.FCabVentas, "Codigo");
    f.ArticuloBusqueda = Campo(f.FLinVentas, "Articulo").left(20);
    ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Cliente y Articulo"), this);
    BLinVentas->setFocus();
}

void THALBARANESFACTURAS::AnticiposExecute() {
    // The dialog always opens. Advances for the header's ReferenciaCliente are loaded into it only
    // when the ReferenciaClienteCV option is yes.
    const qint32 referencia = Entero(Contexto().Conjuntos().FCabVentas, "ReferenciaCliente");
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THANTICIPOSPEDIDOS"), this, [&](QDialog& d) {
        if (!FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV)) return;
        if (auto* a = qobject_cast<THANTICIPOSPEDIDOS*>(&d)) a->CargaAnticipos(referencia);
    });
    BCabVentas->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Load note, withholding, agent and invoice format

void THALBARANESFACTURAS::NotadeCargaExecute() {
    const double documento = ExtrasVentas(Contexto().Factu()).Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    // This flag stays set until the next print through the navigator, where the wrapped AlImprimir
    // from PreparaExtras clears it.
    Estado.NotaDeCargaActiva = true;
    Comandos().ImprimeDocumento(0);
}

void THALBARANESFACTURAS::AplicaRetencionExecute() {
    TDMFactu& f = Contexto().Factu();
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    // This stops while a line is being edited. The totals are refreshed even when applying the
    // withholding failed.
    if (EnEdicion(f.FLinVentas)) return;
    try {
        // Applies the installation's professional and rental withholding rates.
        extras.AplicaRetencion(TAp().RetencionProfesionales, TAp().RetencionAlquileres);
    } catch (const std::exception& e) {
        Falla("Retención sin aplicar:", e);
    }
    RefrescaTotales();
    BCabVentas->setFocus();
}

void THALBARANESFACTURAS::ACambioRepresentanteExecute() {
    TDMFactu& f = Contexto().Factu();
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    // Busca(10) returns nothing on cancel, and the agent is then left as it is. Otherwise the
    // chosen integer code is stored as the document's agent.
    if (const auto r = Cabecera().Busca(10)) {
        try {
            extras.CambiaRepresentante(r->EnteroBusqueda);
        } catch (const std::exception& e) {
            Falla("Representante sin cambiar:", e);
        }
    }
    BCabVentas->setFocus();
}

// Asks for the format through Comandos().PideTexto when one is set, and otherwise through a Qt
// input dialog. Either way the answer goes to CambiaFormatoFactura.
void THALBARANESFACTURAS::AFormatoFacturaExecute() {
    TDMFactu& f = Contexto().Factu();
    ExtrasVentas extras(f);
    const double documento = extras.Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, this)) return;
    const QString titulo = QStringLiteral("Formato Factura");
    QString formato;
    // A cancel stores an empty format as well.
    const bool aceptado = Comandos().PideTexto ? Comandos().PideTexto(titulo, titulo, formato) : [&] {
        bool ok = false;
        formato = QInputDialog::getText(this, titulo, titulo, QLineEdit::Normal, QString(), &ok);
        return ok;
    }();
    if (!aceptado) formato.clear();
    try {
        extras.CambiaFormatoFactura(formato);
    } catch (const std::exception& e) {
        Falla("Formato de factura sin cambiar:", e);
    }
    BCabVentas->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Searches, special-price column and studies mode

void THALBARANESFACTURAS::SBBuscarReferenciasClick() {
    TDMFactu& f = Contexto().Factu();
    // An invoice number from search 81 takes priority. Without one, the list opens at the delivery
    // note found instead. Cancelling changes nothing.
    const auto r = Cabecera().Busca(81);
    if (!r) return;
    if (!QString(r->FacturaBusqueda).trimmed().isEmpty()) {
        // FacturaActual must be set before the call, because AbreCabecerasFactura reads it to
        // choose the list and its starting number.
        f.FacturaActual = QString(r->FacturaBusqueda);
        AbreCabecerasFactura();
    } else {
        f.AlbaranActual = QString(r->AlbaranBusqueda);
        AbreCabecerasAlbaran();
    }
}

// Makes the line grid show the PrecioB column in place of Precio. Nothing in this file shows
// Precio again.
void THALBARANESFACTURAS::CambioPrecioExecute() {
    BLinVentas->MuestraColumna(QStringLiteral("PrecioB"));
    BLinVentas->OcultaColumna(QStringLiteral("Precio"));
}

// Widens Denominacion to 315 when that column is found. It hides the invoice and article columns,
// shows three study columns, and then opens the header list by delivery note.
void THALBARANESFACTURAS::PreparaModoEstudios() {
    if (TColumn* c = BCabVentas->Columns.Items(BCabVentas->IndiceColumna(QStringLiteral("Denominacion"))))
        c->SetWidth(315);
    BCabVentas->OcultaColumna(QStringLiteral("Factura"));
    BLinVentas->OcultaColumna(QStringLiteral("Articulo"));
    for (const char* columna : {"Vehiculo", "TipoMaterial", "UltimaCompra"})
        BLinVentas->MuestraColumna(QLatin1String(columna));
    TDMFactu& f = Contexto().Factu();
    // The delivery note already sought is used first. If it is empty, the period's last delivery
    // note is read. AlbaranActual is set even when the result stays empty.
    QString albaran = QString(f.AlbaranBusqueda).trimmed();
    if (albaran.isEmpty()) {
        try {
            albaran = ExtrasVentas::UltimoAlbaran(f.DataFactu, TAp().Periodo);
        } catch (const std::exception& e) {
            // Only where the list starts: without it the list opens at its last note, as with none asked.
            qCWarning(lcVentas) << "Último albarán del periodo sin leer:" << e.what();
        }
    }
    f.AlbaranActual = albaran;
    AbreCabecerasAlbaran();
}

// Offers six fixed VAT natures, each given as "code|name", in a THBuscar dialog parented to padre.
// It returns the trimmed text of column 0 of the current row. A cancel, a missing grid or no
// current row each give an empty string.
QString THALBARANESFACTURAS::BuscaNaturalezaIva(QWidget* padre) {
    TBuscar b;
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.Columnas = QStringLiteral("Código,Denominacion");
    b.AnchosColumnas = QStringLiteral("100,500");
    b.Titulo = QStringLiteral("BUSCAR NATURALEZA IVA");
    b.Cadenas = QStringList{QStringLiteral("1|Regimen Ordinario"),
                            QStringLiteral("2|Operaciones Intragrupo"),
                            QStringLiteral("3|Regimen Especial bienes Usados ...."),
                            QStringLiteral("4|Regimen Especial Agencias de Viaje"),
                            QStringLiteral("5|Adquisiones Intracomunitarias Bienes"),
                            QStringLiteral("6|Adquisiones Intracomunitarias Servicios")};
    THBuscar h(padre);
    h.PreparaCadenas(b);
    if (h.exec() != QDialog::Accepted) return QString();
    // The code of the chosen row, whichever of its cells is current.
    const int fila = h.SGCadenas ? h.SGCadenas->currentRow() : -1;
    const QTableWidgetItem* codigo = fila >= 0 ? h.SGCadenas->item(fila, 0) : nullptr;
    return codigo ? codigo->text().trimmed() : QString();
}
