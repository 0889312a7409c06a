/*
 * Picks the lot for a sales line's article from three pages in a stacked widget: the list of lots
 * with a balance, a production grid over DMProdu's FProduccion, and a second lot list for a
 * component. CargaLotes fills the list from ReglasLotes::SaldosLotes; Enter writes the chosen lot
 * and its date into DMFactu's TextoResultado and TextoResultado2 and accepts, Escape clears both
 * and rejects. Insert starts an own lot: ConfeccionaLotePropio draws a lot number from
 * ReglasLotePropio and opens production rows for the current production order, and the grid hooks
 * complete each row's order, material, lot, dates and running total. Escape on the production page
 * while browsing runs GrabaLotePropio, which records the output and reloads the list. All key
 * handling goes through one event filter on the three tables.
 */
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LotesFacturacionVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Zero cells stay blank so that the balance stands out.
QTableWidgetItem* Cifra(double valor) {
    // A value of exactly zero yields an empty cell; any other value is formatted with the grouping
    // mask and right-aligned.
    auto* item = new QTableWidgetItem(valor == 0 ? QString() : fb::formatNumber(valor, QStringLiteral("###,##0.00")));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// An invalid date yields empty text; otherwise day/month/two-digit year.
QString TextoFecha(const QDateTime& f) { return f.isValid() ? f.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QTableWidget* TablaLotes(QWidget* padre, const char* nombre) {
    // Eight columns, in the order Llena fills them by index 0 to 7.
    auto* t = new QTableWidget(0, 8, padre);
    t->setObjectName(QLatin1String(nombre));
    t->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Lote"), QStringLiteral("Fecha"),
                                  QStringLiteral("Compras"), QStringLiteral("Ventas"), QStringLiteral("Produc."),
                                  QStringLiteral("Consumid."), QStringLiteral("Actuales")});
    // Read-only with single whole-row selection, so currentRow names exactly one balance.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

void Llena(QTableWidget* t, const std::vector<SaldoLote>& saldos) {
    // Row i shows saldos[i]; Elige and EligeOtroLote rely on this by indexing their vectors with
    // currentRow.
    t->setRowCount(static_cast<int>(saldos.size()));
    for (int i = 0; i < static_cast<int>(saldos.size()); ++i) {
        const SaldoLote& s = saldos[static_cast<size_t>(i)];
        t->setItem(i, 0, new QTableWidgetItem(s.ExArticulo));
        t->setItem(i, 1, new QTableWidgetItem(s.ExLote));
        t->setItem(i, 2, new QTableWidgetItem(TextoFecha(s.ExFecha)));
        t->setItem(i, 3, Cifra(s.ExCompras));
        t->setItem(i, 4, Cifra(s.ExVentas));
        t->setItem(i, 5, Cifra(s.ExProducidas));
        t->setItem(i, 6, Cifra(s.ExConsumidas));
        t->setItem(i, 7, Cifra(s.ExActuales));
    }
    t->resizeColumnsToContents();
    // The first row becomes current, on its Lote column; an empty list leaves no current row,
    // which Elige and EligeOtroLote check for.
    if (!saldos.empty()) t->setCurrentCell(0, 1);
    // Focus goes to the table so its keys reach the dialog's event filter.
    t->setFocus();
}

// A closed dataset counts as browsing as well.
bool Navegando(const TIBDataGet& d) { return !d.active() || d.state() == fb::DataSetState::Browse; }

}  // namespace

THLOTESFACTURACION::THLOTESFACTURACION(ModulosDatos& modulos, QWidget* parent)
    : QDialog(parent), modulos_(modulos), reglas_(modulos.DMFactu()), propio_(modulos) {
    setWindowTitle(QStringLiteral("Control Lotes Facturación"));
    auto* capa = new QVBoxLayout(this);
    // Three pages without tabs: only the program moves between them.
    Paginas = new QStackedWidget(this);

    PLotes = new QWidget(Paginas);
    PLotes->setObjectName(QStringLiteral("Lotes Facturacion"));
    auto* vl = new QVBoxLayout(PLotes);
    vl->setContentsMargins(0, 0, 0, 0);
    BLotes_ = TablaLotes(PLotes, "BLotes");
    vl->addWidget(BLotes_);
    Paginas->addWidget(PLotes);

    PProduccion = new QWidget(Paginas);
    PProduccion->setObjectName(QStringLiteral("Produccion"));
    auto* vp = new QVBoxLayout(PProduccion);
    vp->setContentsMargins(0, 0, 0, 0);
    SProduccion = new FuenteDatos(this);
    SProduccion->setDataSet(&Produccion());
    BProduccion = new TIBGridGet(PProduccion);
    BProduccion->setObjectName(QStringLiteral("BProduccion"));
    BProduccion->SetDataSource(SProduccion);
    BProduccion->Columns.Add(QStringLiteral("InOrden"), QStringLiteral("Orden"), 70);
    BProduccion->Columns.Add(QStringLiteral("Material"), QStringLiteral("Material"), 110);
    // Denominacion is filled by BProduccionAlValidarCampo once the material is accepted.
    BProduccion->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), 220)->ReadOnly = true;
    BProduccion->Columns.Add(QStringLiteral("LoteProduccion"), QStringLiteral("Lote Produccion"), 110);
    // Lote is filled by BProduccionDespuesInsertar from LotePropio on every new row.
    BProduccion->Columns.Add(QStringLiteral("Lote"), QStringLiteral("Lorte Aplicado"), 100)->ReadOnly = true;
    BProduccion->Columns.Add(QStringLiteral("InUnidades"), QStringLiteral("Unid."), 80);
    BProduccion->Columns.Add(QStringLiteral("TipoOperacion"), QStringLiteral("*"), 30);
    BProduccion->TipoInsercion = tiAppend;
    BProduccion->TipoEdicion = teRapida;
    BProduccion->InsertaAutomatic = true;
    BProduccion->Loaded();
    // Only the field name and the typed value are used; the other arguments are ignored.
    BProduccion->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString& valor) {
        BProduccionAlValidarCampo(campo, valor);
    };
    BProduccion->AntesValidarRegistro = [this](QObject*) { BProduccionAntesValidarRegistro(); };
    BProduccion->AlValidarRegistro = [this](QObject*) { BProduccionAlValidarRegistro(); };
    BProduccion->DespuesInsertar = [this](QObject*) { BProduccionDespuesInsertar(); };
    vp->addWidget(BProduccion);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Total Unidades"), PProduccion));
    ETotalUnidades = new QLineEdit(PProduccion);
    ETotalUnidades->setObjectName(QStringLiteral("TotalUnidades"));
    ETotalUnidades->setReadOnly(true);
    ETotalUnidades->setAlignment(Qt::AlignRight);
    ETotalUnidades->setMaximumWidth(120);
    pie->addWidget(ETotalUnidades);
    SBRecalcula = new QToolButton(PProduccion);
    SBRecalcula->setObjectName(QStringLiteral("SBRecalcula"));
    SBRecalcula->setText(QStringLiteral("Σ"));
    SBRecalcula->setToolTip(QStringLiteral("Recalcula Total Unidades"));
    connect(SBRecalcula, &QToolButton::clicked, this, &THLOTESFACTURACION::RecalculaTotal);
    pie->addWidget(SBRecalcula);
    vp->addLayout(pie);
    Paginas->addWidget(PProduccion);

    POtroLote = new QWidget(Paginas);
    POtroLote->setObjectName(QStringLiteral("Otro Lote"));
    auto* vo = new QVBoxLayout(POtroLote);
    vo->setContentsMargins(0, 0, 0, 0);
    BOtroLote = TablaLotes(POtroLote, "BOtroLote");
    vo->addWidget(BOtroLote);
    Paginas->addWidget(POtroLote);

    capa->addWidget(Paginas);
    // One filter serves all three tables; eventFilter tells them apart by the object.
    for (QObject* o : {static_cast<QObject*>(BLotes_), static_cast<QObject*>(BProduccion), static_cast<QObject*>(BOtroLote)})
        o->installEventFilter(this);
    Paginas->setCurrentWidget(PLotes);
    resize(820, 380);
    // The result starts empty; only Elige writes a lot into it.
    modulos_.DMFactu().TextoResultado = QString();
    // Zero means no own lot drawn yet; BProduccionAlValidarRegistro draws one while it is still
    // zero.
    LotePropio = 0;
    MuestraTotal();
}

TIBDataGet& THLOTESFACTURACION::Produccion() const { return modulos_.DMProdu().FProduccion; }

QString THLOTESFACTURACION::Periodo() const { return TAp().Periodo; }

void THLOTESFACTURACION::CargaLotes(const QString& articulo) {
    Paginas->setCurrentWidget(PLotes);
    // Only the first 20 characters of the article code are kept.
    Articulo = articulo.left(20);
    // Cleared before the query, so a failed query leaves an empty list rather than the previous
    // article's lots.
    saldos_.clear();
    try {
        saldos_ = reglas_.SaldosLotes(Articulo);
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    // The table is filled even after a failure, then showing nothing.
    Llena(BLotes_, saldos_);
}

bool THLOTESFACTURACION::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are examined here.
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == BLotes_) {
        if (intro) {
            Elige();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Cancela();
            return true;
        }
        if (tecla == Qt::Key_Insert) {
            ConfeccionaLotePropio();
            return true;
        }
    } else if (objeto == BProduccion) {
        // While a row is typed the grid handles its own keys.
        if (!Navegando(Produccion())) return false;
        if (tecla == Qt::Key_Escape) {
            // Escape while browsing the production rows records the own lot and goes back to the
            // list.
            GrabaLotePropio();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            // The grid removes its current row; the shown total is then refreshed.
            BProduccion->BorraRegistro();
            MuestraTotal();
            return true;
        }
    } else if (objeto == BOtroLote) {
        if (intro) {
            EligeOtroLote();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            // Escape on the other-lot list returns to the production row without choosing, leaving
            // its LoteProduccion as it was.
            Paginas->setCurrentWidget(PProduccion);
            BProduccion->setFocus();
            return true;
        }
    }
    // Keys not taken above are passed on as usual.
    return QDialog::eventFilter(objeto, evento);
}

void THLOTESFACTURACION::Elige() {
    TDMFactu& dm = modulos_.DMFactu();
    const int fila = BLotes_->currentRow();
    // An empty list still closes with OK: the line then takes an empty lot.
    if (fila >= 0 && fila < static_cast<int>(saldos_.size())) {
        const SaldoLote& s = saldos_[static_cast<size_t>(fila)];
        // The date goes through TextoFecha, so a lot without a valid date returns empty
        // TextoResultado2.
        dm.TextoResultado = s.ExLote;
        dm.TextoResultado2 = TextoFecha(s.ExFecha);
    } else {
        dm.TextoResultado = QString();
        dm.TextoResultado2 = QString();
    }
    accept();
}

void THLOTESFACTURACION::Cancela() {
    // Both results are cleared before rejecting, so the caller reads no lot after a cancel.
    modulos_.DMFactu().TextoResultado = QString();
    modulos_.DMFactu().TextoResultado2 = QString();
    reject();
}

void THLOTESFACTURACION::ConfeccionaLotePropio() {
    // Any answer other than Ok leaves the dialog unchanged.
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. Confeccionar un Lote Propio..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    const int fila = BLotes_->currentRow();
    // With no lot listed yet the own lot is of the article whose lots are listed.
    ArticuloLotePropio = fila >= 0 && fila < static_cast<int>(saldos_.size())
                             ? saldos_[static_cast<size_t>(fila)].ExArticulo
                             : Articulo;
    try {
        // The lot is drawn before the production page opens; when this fails, the dialog stays on
        // the list.
        LotePropio = propio_.NuevoLote();
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    Paginas->setCurrentWidget(PProduccion);
    QString nombre;
    // The article's name comes back through the out argument.
    modulos_.DMFactu().SacaDenominacionArticulo(ArticuloLotePropio, nombre);
    // The title shows Unidades, the amount set by the caller, with the article code and name.
    setWindowTitle(QStringLiteral("Confección de ") + QString::number(Unidades) + QStringLiteral(" unidades del Articulo") +
                   ArticuloLotePropio + QStringLiteral(" ") + nombre);
    // The running total restarts at zero for the new lot's rows.
    TotalUnidades = 0;
    MuestraTotal();
    CargaProduccion();
    BProduccion->setFocus();
    // Rows are opened before a new line is inserted, so typing starts on an empty row of the
    // opened dataset.
    BProduccion->InsertaLinea();
}

void THLOTESFACTURACION::CargaProduccion() {
    TIBDataGet& p = Produccion();
    try {
        // Opens the rows of DMFactu's current production order within the current period.
        LotesFacturacionVentas::AbreProduccion(p, modulos_.DMFactu().OrdenProduccionActual, Periodo());
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), &p, nullptr);
    }
}

void THLOTESFACTURACION::BProduccionAlValidarCampo(const QString& Campo, const QString& Valor) {
    TIBDataGet& p = Produccion();
    TDMProdu& produ = modulos_.DMProdu();
    // Only upper-case field names match these branches.
    if (Campo == QLatin1String("INORDEN") || Campo == QLatin1String("EXORDEN")) {
        // InOrden and ExOrden share one path; CompletaOrden receives a callback that gives the
        // last number of a series from DMProdu, entry or exit according to the field.
        const bool entrada = Campo == QLatin1String("INORDEN");
        fb::Field& f = p.fieldByName(entrada ? QStringLiteral("InOrden") : QStringLiteral("ExOrden"));
        try {
            f.setString(ReglasLotePropio::CompletaOrden(f.asString(), [&](const QString& serie) {
                return entrada ? produ.UltimoInOrden(serie) : produ.UltimoExOrden(serie);
            }));
        } catch (const std::exception& e) {
            // Any failure refuses the field and shows the exception's text as the validation
            // message.
            BProduccion->Valid = false;
            BProduccion->MensajeValidacion = QString::fromUtf8(e.what());
        }
        return;
    }
    if (Campo == QLatin1String("MATERIAL")) {
        QString codigo = Valor.trimmed();
        // An empty material opens the general search with TipoBusqueda 2; its trimmed result goes
        // into Material even when empty, and an empty result refuses the field without a message.
        if (codigo.isEmpty()) {
            PeticionBusqueda articulos;
            articulos.TipoBusqueda = 2;
            const auto r = THBUSCARGENERAL::Busca(articulos, this);
            codigo = r ? QString(r->CodigoBusqueda).trimmed() : QString();
            p.fieldByName(QStringLiteral("Material")).setString(codigo);
            if (codigo.isEmpty()) {
                BProduccion->Valid = false;
                return;
            }
        }
        QString nombre;
        try {
            nombre = propio_.DenominacionMaterial(codigo, Periodo());
        } catch (const fb::Error& e) {
            // Unread is not "not found": the row is refused with the failure's own text.
            qCWarning(lcVentas) << "Material" << codigo << "sin leer:" << e.message();
            BProduccion->Valid = false;
            BProduccion->MensajeValidacion = e.message();
            return;
        }
        // An empty name is taken as an article that does not exist.
        if (nombre.isEmpty()) {
            BProduccion->Valid = false;
            BProduccion->MensajeValidacion = QStringLiteral("Articulo No Encontrado ...");
            return;
        }
        // On success the row shows the material's name.
        p.fieldByName(QStringLiteral("Denominacion")).setString(nombre);
        return;
    }
    // Only an empty LOTEPRODUCCION opens the other-lot list; a typed lot is accepted as it stands.
    if (Campo == QLatin1String("LOTEPRODUCCION") && Valor.trimmed().isEmpty()) {
        const QString material = p.fieldByName(QStringLiteral("Material")).asString().trimmed();
        // Cleared first, so a failed query shows an empty list instead of an earlier material's
        // lots.
        otros_.clear();
        try {
            otros_ = reglas_.SaldosLotes(material);
        } catch (const fb::Error& e) {
            modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        }
        Llena(BOtroLote, otros_);
        // The row stays in edit while this page is shown, so EligeOtroLote can write the chosen
        // lot into it.
        Paginas->setCurrentWidget(POtroLote);
        BOtroLote->setFocus();
    }
}

void THLOTESFACTURACION::EligeOtroLote() {
    TIBDataGet& p = Produccion();
    const int fila = BOtroLote->currentRow();
    // The lot is written only while the row is still being edited and a list row is current;
    // otherwise the page just switches back.
    if (!Navegando(p) && fila >= 0 && fila < static_cast<int>(otros_.size()))
        p.fieldByName(QStringLiteral("LoteProduccion")).setString(otros_[static_cast<size_t>(fila)].ExLote);
    Paginas->setCurrentWidget(PProduccion);
    BProduccion->setFocus();
}

void THLOTESFACTURACION::BProduccionAntesValidarRegistro() {
    TIBDataGet& p = Produccion();
    // Failures here are not the row's: the grid saves it without these values.
    try {
        // Today's day and month as four digits "ddMM"; FechaPro completes them into a full date
        // with the current period.
        const QString diaMes = core::Reloj::hoy().toString(QStringLiteral("ddMM"));
        p.fieldByName(QStringLiteral("FechaDocumento")).setString(diaMes);
        p.fieldByName(QStringLiteral("FechaPro")).setString(FuncionesFechas::CompletaFecha(diaMes, Periodo()));
        // Only inserted rows get a new key and add to the running total; a null InUnidades counts
        // as zero.
        if (p.state() == fb::DataSetState::Insert) {
            p.fieldByName(QStringLiteral("Primario"))
                .setValue(LotesFacturacionVentas::NuevoPrimarioProduccion(modulos_.DMProdu()));
            const fb::Field& u = p.fieldByName(QStringLiteral("InUnidades"));
            TotalUnidades += u.isNull() ? 0.0 : u.asFloat();
            MuestraTotal();
        }
    } catch (const std::exception& e) {
        // As said above: the row is saved without them; the log keeps why.
        qCWarning(lcVentas) << "Fila de producción del lote propio sin completar:" << e.what();
    }
}

void THLOTESFACTURACION::BProduccionAlValidarRegistro() {
    // Once a lot number is held, later rows reuse it.
    if (LotePropio != 0) return;
    try {
        LotePropio = propio_.NuevoLote();
    } catch (const fb::Error& e) {
        // LotePropio stays 0, so the next row saved draws it again; the user learns why it is missing.
        qCWarning(lcVentas) << "Sin número de lote propio:" << e.message();
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void THLOTESFACTURACION::BProduccionDespuesInsertar() {
    // Each new row shows the text of the current own lot number.
    Produccion().fieldByName(QStringLiteral("Lote")).setString(ReglasLotePropio::TextoLote(LotePropio));
}

void THLOTESFACTURACION::RecalculaTotal() {
    TIBDataGet& p = Produccion();
    // The total is recomputed only while browsing; during an insert or edit a warning is shown
    // instead.
    if (!Navegando(p)) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Tabla en Esatodo de Inserción/Edición..."));
        return;
    }
    // A closed or empty dataset leaves the total as it is.
    if (!p.active() || p.isEmpty()) return;
    try {
        // The stored total for the current row's order and production date replaces the running
        // sum; on failure the earlier value stays and is shown again.
        TotalUnidades = propio_.TotalUnidades(p.fieldByName(QStringLiteral("InOrden")).asString(),
                                              p.fieldByName(QStringLiteral("FechaPro")).asDateTime());
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    MuestraTotal();
}

void THLOTESFACTURACION::MuestraTotal() { ETotalUnidades->setText(fb::formatNumber(TotalUnidades, QStringLiteral("###,##0.00"))); }

void THLOTESFACTURACION::GrabaLotePropio() {
    try {
        // Records the output of ArticuloLotePropio: Unidades under LotePropio in the current
        // period.
        propio_.GrabaLotePropio(ArticuloLotePropio, Unidades, LotePropio, Periodo());
    } catch (const std::exception& e) {
        // Nothing was recorded; the production page stays for another try.
        qCWarning(lcVentas) << "Lote propio sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // CargaLotes switches back to the list page and reloads it, so the new lot appears among the
    // balances.
    CargaLotes(ArticuloLotePropio);
    setWindowTitle(QStringLiteral("Lotes Facturación..."));
}
