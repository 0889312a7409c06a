// The smaller header and line tools of the sales order screen: referents and export data through
// the observations window, the order and closing dates, a line inserted between two others (its
// drawings following the renumbering), the grid layouts, the lines page, the filter button and the
// state combo's check boxes; and the set-up of every tool of this group.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasHerramientasPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// EnConsulta is true only in browse state, not while a row is being edited or inserted.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }
bool EnConsulta(const fb::DataSet& d) { return d.active() && d.state() == fb::DataSetState::Browse; }

// Gives an empty string when there is no row, no such field, or a null value; otherwise the
// trimmed text.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Gives 0 in the same cases as Texto.
double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Gives an empty string in the same cases, or the date part in short form.
QString FechaCorta(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? FuncionesFechas::FechaCorta(f->asDateTime().date()) : QString();
}

// A number as the window's fields show it.
QString Cifra(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Matches the grid itself or any widget inside it, such as a cell editor. A null grid or null
// focus gives false.
bool TieneFoco(const QWidget* rejilla, const QWidget* foco) {
    return rejilla && foco && (foco == rejilla || rejilla->isAncestorOf(foco));
}

// The state combo's entries: a check box ticked when the entry's value is "Si", the text after it.
class DelegadoEstado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the row background without its text, then a 13x13 check box 2 pixels from the left and
    // centred vertically (in a 19-pixel row it starts 3 pixels down), then the text from 20 pixels
    // in. Only a UserRole value of exactly "Si" ticks the box. With no widget style, it falls back
    // to the default painting.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyleOptionViewItem fondo(o);
        initStyleOption(&fondo, i);
        fondo.text.clear();
        QStyle* estilo = o.widget ? o.widget->style() : nullptr;
        if (!estilo) return QStyledItemDelegate::paint(p, o, i);
        estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, p, o.widget);
        QStyleOptionButton caja;
        caja.rect = QRect(o.rect.left() + 2, o.rect.top() + (o.rect.height() - 13) / 2, 13, 13);
        caja.state = QStyle::State_Enabled |
                     (i.data(Qt::UserRole).toString() == QLatin1String("Si") ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caja, p, o.widget);
        p->drawText(o.rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, i.data().toString());
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Referents and export data

void THPEDIDOSVENTAS::ReferentesExecute() {
    // Acts only on a header row in browse state. The dialog opens on the observations tab with
    // OBS1 to OBS4 loaded.
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab) || !EnConsulta(cab)) return;
    TDMFactu& f = Contexto().Factu();
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
        auto* o = qobject_cast<THOBSERVACIONES*>(&d);
        if (!o) return;
        o->setWindowTitle(QStringLiteral("Referentes"));
        o->PObservaciones->setCurrentWidget(o->TabObservaciones);
        TIBEditGet* const campos[] = {o->EObservacion1, o->EObservacion2, o->EObservacion3, o->EObservacion4};
        const char* const obs[] = {"OBS1", "OBS2", "OBS3", "OBS4"};
        for (int i = 0; i < 4; ++i) campos[i]->setText(Texto(cab, obs[i]));
        // The captions of the four fields name referents here.
        for (QLabel* l : o->TabObservaciones->findChildren<QLabel*>())
            for (int i = 0; i < 4; ++i)
                if (l->text() == QStringLiteral("Observación %1").arg(i + 1))
                    l->setText(QStringLiteral("      Referente %1").arg(i + 1));
    });
    if (r == QDialog::Accepted) {
        // The new header values come from the factu module's LineasDevueltas through
        // CamposReferentes; the dialog's fields are not read here.
        const pedidos::TCamposCabecera campos = pedidos::CamposReferentes(f.LineasDevueltas);
        PedidosVentas::DeModulos().CambiaCabecera(cab, [&](fb::DataSet& c) {
            for (const auto& [campo, valor] : campos) c.fieldByName(campo).setValue(valor);
        });
    }
    BCabPedidosVentas->setFocus();
}

// A CAMBIO of 0 is treated as 1. Any other rate shows the currency amounts: CAMBIO 1.2 reads
// EMBALAJEDIVISA, while 0 or 1 reads IMPORTEEMBALAJE. Amounts have two decimals and a comma, so
// 1234.5 shows as "1234,50". Packages are cut toward zero, so 3.9 shows "3". The container and
// seal fields are disabled.
void THPEDIDOSVENTAS::ExtrasExportacionExecute() {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab) || !EnConsulta(cab)) return;
    TDMFactu& f = Contexto().Factu();
    double cambio = Numero(cab, "CAMBIO");
    if (cambio == 0) cambio = 1;
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
        auto* o = qobject_cast<THOBSERVACIONES*>(&d);
        if (!o) return;
        o->DocumentoPedido = Numero(cab, "DOCUMENTO");
        o->PObservaciones->setCurrentWidget(o->TabExportacion);
        o->ECondicionVenta->setText(Texto(cab, "CONDICIONESVENTA"));
        o->EFormaEnvio->setText(Texto(cab, "FORMAENVIO"));
        o->ECondicionEntrega->setText(Texto(cab, "CONDICIONESENTREGA"));
        o->EOrigen->setText(Texto(cab, "PUERTOSALIDA"));
        o->EDestino->setText(Texto(cab, "PUERTODESTINO"));
        o->EPesoBruto->setText(Cifra(Numero(cab, "PESOBRUTO")));
        o->EPesoNeto->setText(Cifra(Numero(cab, "SUMAPESO")));
        const bool divisa = cambio != 1;
        o->EEmbalaje->setText(Cifra(Numero(cab, divisa ? "EMBALAJEDIVISA" : "IMPORTEEMBALAJE")));
        o->EFlete->setText(Cifra(Numero(cab, divisa ? "FLETEDIVISA" : "IMPORTEFLETE")));
        o->ESeguro->setText(Cifra(Numero(cab, divisa ? "SEGURODIVISA" : "IMPORTESEGURO")));
        o->EInspeccion->setText(Cifra(Numero(cab, divisa ? "INSPECCIONDIVISA" : "IMPORTEINSPECCION")));
        o->EEmpresaTte->setText(Texto(cab, "EMPRESATTE"));
        o->EDimensiones->setText(Texto(cab, "DIMENSIONES"));
        o->EBultos->setText(QString::number(static_cast<qint64>(Numero(cab, "SUMABULTOS"))));
        o->EMatricula->setText(Texto(cab, "MATRICULA"));
        o->EContenedor->setEnabled(false);
        o->EPrecinto->setEnabled(false);
    });
    if (r == QDialog::Accepted) {
        // The rate passed here is the one after the zero-to-one rule.
        const pedidos::TCamposCabecera campos = pedidos::CamposExportacion(f.LineasDevueltas, cambio);
        PedidosVentas::DeModulos().CambiaCabecera(cab, [&](fb::DataSet& c) {
            for (const auto& [campo, valor] : campos) c.fieldByName(campo).setValue(valor);
        });
    }
    BCabPedidosVentas->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Dates

void THPEDIDOSVENTAS::ACambiarFechaPedidoExecute() {
    // Two-digit years parse into the 1900s, so 100 years are added: "05/03/24" becomes 1924-03-05
    // and then 2024-03-05. An unparsable date changes nothing. FECHA keeps day and month without
    // the slash, so "05/03/24" gives "0503".
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab) || !EnConsulta(cab)) return;
    QString fecha = FechaCorta(cab, "FECHAPEDIDO");
    if (!EligeFecha(QStringLiteral("BUSCAR PEDIDOS VENTAS"), fecha)) return;
    const QDate d = QDate::fromString(fecha, QStringLiteral("dd/MM/yy")).addYears(100);
    if (!d.isValid()) return;
    PedidosVentas::DeModulos().CambiaCabecera(cab, [&](fb::DataSet& c) {
        c.fieldByName(QStringLiteral("FECHAPEDIDO")).setValue(fb::Value(d));
        c.fieldByName(QStringLiteral("FECHA")).setString(fecha.left(5).remove(QLatin1Char('/')));
    });
}

// The date is parsed the same way as the order date, but only FECHACIERRE is written.
void THPEDIDOSVENTAS::CambiaFechaCierreExecute() {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab) || !EnConsulta(cab)) return;
    QString fecha = FechaCorta(cab, "FECHACIERRE");
    if (!EligeFecha(QStringLiteral("Buscar y Seleccionar Fecha"), fecha)) return;
    const QDate d = QDate::fromString(fecha, QStringLiteral("dd/MM/yy")).addYears(100);
    if (!d.isValid()) return;
    PedidosVentas::DeModulos().CambiaCabecera(
        cab, [&](fb::DataSet& c) { c.fieldByName(QStringLiteral("FECHACIERRE")).setValue(fb::Value(d)); });
}

// ---------------------------------------------------------------------------------------------
// Lines

void THPEDIDOSVENTAS::InsertaLineaEnMedio() {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // Needs the focus in the lines grid, a current line and the grid in browse state. Otherwise
    // nothing happens.
    if (!TieneFoco(BLinPedidosVentas, focusWidget()) || !HayFila(ds) || !BLinPedidosVentas->EnConsulta()) return;
    // Congela and DesCongela bracket the insert. A std::exception is caught before DesCongela, so
    // that case still reaches it.
    Congela();
    try {
        BLinPedidosVentas->InsertaAutomatic = false;
        const double clave = PedidosVentas::DeModulos().NuevaClaveLinea();
        BLinPedidosVentas->CampoOrden = QStringLiteral("Primario");
        // The grid moves the keys, and the drawings with them, in one transaction.
        BLinPedidosVentas->InsertaLineaIntermedia(clave);
        // Left false after the insert as well, so automatic insertion in the lines grid stays off
        // from here on.
        BLinPedidosVentas->InsertaAutomatic = false;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: línea sin insertar en medio: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    DesCongela();
}

void THPEDIDOSVENTAS::BLinPedidosVentasAntesCambiarPuntero(const QString& Origen, const QString& Destino) {
    // In the lines' own transaction: a failure of the renumbering undoes the drawings' move too.
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // The drawings are kept under the key as the long texts write it, whatever the grid's text.
    const auto clave = [](const QString& t) {
        bool numero = false;
        const double v = t.trimmed().toDouble(&numero);
        return numero ? TextosPartidas::ClaveLinea(v) : t.trimmed();
    };
    PedidosVentas::MueveGraficosLinea(ds, TextosPartidas::TipoLinea(), clave(Origen), clave(Destino));
}

// The lines grid is checked first, then the header grid. The layout is stored under the key of the
// grid that holds the focus.
void THPEDIDOSVENTAS::RedimensionarParrillaExecute() {
    const QWidget* foco = focusWidget();
    TIBGridGet* rejilla = nullptr;
    QString clave;
    if (TieneFoco(BLinPedidosVentas, foco)) {
        rejilla = BLinPedidosVentas;
        clave = QStringLiteral("BVENTASLINPEDIDOSVENTAS");
    } else if (TieneFoco(BCabPedidosVentas, foco)) {
        rejilla = BCabPedidosVentas;
        clave = QStringLiteral("BVENTASCABPEDIDOSVENTAS");
    }
    // Only a stored layout is confirmed: with the focus elsewhere nothing was stored.
    if (!rejilla) {
        qCInfo(lcPedidos, "Pedidos: ajuste de parrilla pedido sin el foco en una parrilla");
        return;
    }
    parrillas::Graba(*rejilla, clave);
}

// Switches the line pages to the lines tab.
void THPEDIDOSVENTAS::VerLineasExecute() { PLineas->setCurrentWidget(TLineas); }

void THPEDIDOSVENTAS::SBFiltrarClick() {
    // Calls the navigator's filter handler set in PreparaBusqueda; nothing happens while it is
    // unset.
    if (NPedidos->AlFiltrar) NPedidos->AlFiltrar(NPedidos);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void THPEDIDOSVENTAS::PreparaUtilidades() {
    // Replaces the placeholder handlers that CreaAcciones gave these captions.
    ConectaAccion(QStringLiteral("Referentes"), [this] { ReferentesExecute(); });
    ConectaAccion(QStringLiteral("Extras Exportación"), [this] { ExtrasExportacionExecute(); });
    ConectaAccion(QStringLiteral("Cambiar Fecha Pedido"), [this] { ACambiarFechaPedidoExecute(); });
    ConectaAccion(QStringLiteral("Cambiar Fecha Cierre"), [this] { CambiaFechaCierreExecute(); });
    ConectaAccion(QStringLiteral("Ver Lineas"), [this] { VerLineasExecute(); });
    // Makes actions outside the option menu. WidgetWithChildrenShortcut lets their keys fire only
    // while the focus is inside this screen; for example, Ctrl+G resizes.
    const auto accion = [this](const QString& caption, const char* nombre, const QKeySequence& tecla,
                               std::function<void()> f) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
    };
    accion(QStringLiteral("RedimensionarParrilla"), "RedimensionarParrilla", QKeySequence(Qt::CTRL | Qt::Key_G),
           [this] { RedimensionarParrillaExecute(); });
    // An empty key sequence gives this action no shortcut.
    accion(QStringLiteral("Insertar Lineas"), "AInsertarLineas", QKeySequence(), [this] { InsertaLineaEnMedio(); });

    // The insert and filter buttons beside the others of the navigator row.
    if (auto* fila = qobject_cast<QBoxLayout*>(SVisible->parentWidget()->layout()->itemAt(0)->layout())) {
        // BotonBarra adds each button to the end of the row, so both are moved to just after
        // SBTecnicasVelmorg. If that button is at index 4, they land at 5 and 6.
        const int sitio = fila->indexOf(SBTecnicasVelmorg) + 1;
        SBInsertar = BotonBarra(this, fila, "SBInsertar", QStringLiteral("Insertar en medio"), QStyle::SP_ArrowDown);
        SBFiltrar = BotonBarra(this, fila, "SBFiltrar", QStringLiteral("Filtar Documentos"), QStyle::SP_FileDialogContentsView);
        fila->removeWidget(SBInsertar);
        fila->removeWidget(SBFiltrar);
        fila->insertWidget(sitio, SBInsertar);
        fila->insertWidget(sitio + 1, SBFiltrar);
        connect(SBInsertar, &QToolButton::clicked, this, [this] {
            // The button keeps no focus: the lines are where it inserts.
            BLinPedidosVentas->setFocus();
            InsertaLineaEnMedio();
        });
        connect(SBFiltrar, &QToolButton::clicked, this, [this] { SBFiltrarClick(); });
    }

    // The grid calls this hook with the source and target keys before a line's pointer changes.
    BLinPedidosVentas->AntesCambiarPuntero = [this](QObject*, QString& origen, QString& destino) {
        BLinPedidosVentasAntesCambiarPuntero(origen, destino);
    };
    // The combo owns the delegate as its parent.
    CEstadoDocumento->setItemDelegate(new DelegadoEstado(CEstadoDocumento));

    // The title picks the dialog. "BUSCAR PEDIDOS VENTAS" uses THBuscar, and its result must not
    // be empty. Any other title uses THBUSCARFECHA: the shared FechaCompletaBusqueda is cleared
    // first so an earlier value cannot count, and it must come back exactly six characters long
    // before PonBarrasFecha reformats it. Either dialog opens on the given date only when that
    // date parses.
    EligeFecha = [this](const QString& titulo, QString& fecha) {
        const QDate actual = QDate::fromString(fecha, QStringLiteral("dd/MM/yy")).addYears(100);
        if (titulo == QLatin1String("BUSCAR PEDIDOS VENTAS")) {
            // The dialog keeps what it was last left with for the next use.
            static TBuscar registro;
            registro.Titulo = titulo;
            THBuscar h(this);
            h.PreparaFecha(registro);
            if (actual.isValid()) {
                h.MCFecha->setSelectedDate(actual);
                h.EFecha->setText(FuncionesFechas::FechaCorta(actual));
            }
            if (h.exec() != QDialog::Accepted) return false;
            h.DevuelveResultado(registro);
            fecha = registro.Resultado;
            return !fecha.isEmpty();
        }
        EntornoUI& ui = EntornoUI::instancia();
        ui.FechaCompletaBusqueda.clear();
        const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARFECHA"), this, [&](QDialog& d) {
            auto* b = qobject_cast<THBUSCARFECHA*>(&d);
            if (b && actual.isValid()) {
                b->Calendario->setSelectedDate(actual);
                // Written as ddMMyy, so 2024-03-05 shows "050324".
                b->EFecha->setText(actual.toString(QStringLiteral("ddMMyy")));
            }
        });
        if (r != QDialog::Accepted || ui.FechaCompletaBusqueda.size() != 6) return false;
        fecha = FuncionesFechas::PonBarrasFecha(ui.FechaCompletaBusqueda);
        return true;
    };
}

// Must run after CreaControles. PreparaUtilidades calls ConectaAccion on the actions CreaAcciones
// made and reaches SVisible, BLinPedidosVentas and CEstadoDocumento.
void THPEDIDOSVENTAS::PreparaHerramientas() {
    PreparaPrecios();
    PreparaTecnicas();
    PreparaVariantes();
    PreparaReparacion();
    PreparaUtilidades();
}
