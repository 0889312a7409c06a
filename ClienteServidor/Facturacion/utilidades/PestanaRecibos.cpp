/*
 * A tab of THVARIOSFACTURACION that lists issued receipts from DMFactu's shared FRecibosTesoreria
 * dataset in a read-only grid. Below the grid it shows the customer name of the receipt under the
 * cursor. MuestraRecibos first calls CargaRecibos, which re-selects the dataset with the period's
 * start date as parameter, and then shows the tab. PintaNombre runs at the end of each load and on
 * each scroll of the data source, so the name line follows the cursor. The grid paints its Listado
 * column itself as a check box and hands every other cell to its own painter.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaRecibos.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBDataSource.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Every member reaches the dataset through this accessor, so the tab holds no dataset of its own
// and the grid and name line read the same rows.
TIBDataGet& Recibos() { return DMFactu().FRecibosTesoreria; }

// The yes/no column as a check box, ticked for "Si".
void PintaMarca(QWidget* rejilla, QPainter* p, const QRect& r, const QStyleOptionViewItem& estado, bool marcada) {
    // The background follows the row's selection, so a selected row (dgRowSelect) stays
    // highlighted across the check-box cell too.
    p->fillRect(r, (estado.state & QStyle::State_Selected) ? estado.palette.highlight() : estado.palette.base());
    QStyleOptionButton marca;
    // The box is two pixels less than the cell height, capped at 14, and centred. For a 20-high,
    // 30-wide cell: side 14, x offset (30-14)/2 = 8, y offset (20-14)/2 = 3.
    const int lado = std::min(r.height() - 2, 14);
    marca.rect = QRect(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
    // State_On or State_Off picks the tick; the box is drawn enabled even though the grid is
    // read-only.
    marca.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    rejilla->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, rejilla);
}

}  // namespace

PestanaRecibos::PestanaRecibos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    SRecibos = new TIBDataSource(this);
    SRecibos->setObjectName(QStringLiteral("SRecibos"));
    SRecibos->setDataSet(&Recibos());

    auto* caja = new QVBoxLayout(this);
    BRecibos = new TIBGridGet(this);
    BRecibos->setObjectName(QStringLiteral("BRecibos"));
    // Each column is given as field name, title and width in pixels; the paint hook below matches
    // Listado by field name.
    BRecibos->Columns.Add(QStringLiteral("Factura"), QStringLiteral("Factura"), 80);
    BRecibos->Columns.Add(QStringLiteral("NumeroRecibo"), QStringLiteral("R"), 35);
    BRecibos->Columns.Add(QStringLiteral("Vencimiento"), QStringLiteral("Vencimiento"), 90);
    BRecibos->Columns.Add(QStringLiteral("Importe"), QStringLiteral("Importe"), 110);
    BRecibos->Columns.Add(QStringLiteral("MedioPago"), QStringLiteral("Medio Pago"), 160);
    BRecibos->Columns.Add(QStringLiteral("Listado"), QStringLiteral("L"), 30);
    // Read-only and in query mode: the tab only browses the receipts.
    BRecibos->ReadOnly = true;
    BRecibos->TipoEdicion = teConsulta;
    BRecibos->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    BRecibos->SetDataSource(SRecibos);
    BRecibos->Loaded();
    BRecibos->setMinimumSize(560, 300);
    // The hook takes over all cell painting: Listado gets a check box, and every other column is
    // passed to the grid's own PintaCelda.
    BRecibos->OnDrawColumnCell = [this](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                                        const QStyleOptionViewItem& o) {
        // Case-insensitive, so a field name that differs only in case still matches.
        if (c && c->FieldName.compare(QLatin1String("Listado"), Qt::CaseInsensitive) == 0) {
            // The row being painted, which need not be the current one.
            const bool marcada = o.index.isValid() && o.index.data().toString().trimmed() == QLatin1String("Si");
            PintaMarca(BRecibos, p, r, o, marcada);
            return;
        }
        BRecibos->PintaCelda(s, p, r, col, c, o);
    };
    caja->addWidget(BRecibos, 1);

    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Cliente"), this);
    ENombreRecibos = new QLineEdit(this);
    ENombreRecibos->setObjectName(QStringLiteral("ENombreRecibos"));
    ENombreRecibos->setReadOnly(true);
    ENombreRecibos->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(etiqueta);
    fila->addWidget(ENombreRecibos, 1);
    caja->addLayout(fila);
    // Each cursor move in the data source refreshes the customer name.
    connect(SRecibos, &FuenteDatos::scrolled, this, [this] { PintaNombre(); });
}

// The shared receipts dataset outlives the window: the grid lets go of it first.
PestanaRecibos::~PestanaRecibos() { BRecibos->SetDataSource(nullptr); }

// The start date is not in the text; CargaRecibos binds it under the name InVencimiento, so
// renaming the parameter here must be matched there.
QStringList PestanaRecibos::SentenciaRecibos() {
    return {QStringLiteral("select * from RecibosTesoreria"), QStringLiteral("where EmitidoRecibido = 'Emitido'"),
            QStringLiteral("startting at Vencimiento >= :InVencimiento"), QStringLiteral("order by Vencimiento")};
}

// Takes the last two characters of the period, builds "01/01/yy" and widens the year with
// AmpliaAno before StrToDate. Example: "2014" gives "14", then "01/01/14".
QDate PestanaRecibos::InicioPeriodo(const QString& Periodo) {
    return FuncionesFechas::StrToDate(FuncionesFechas::AmpliaAno(QStringLiteral("01/01/") + Periodo.right(2)));
}

void THVARIOSFACTURACION::MuestraRecibos() {
    // Loads before showing, so the tab opens on freshly selected rows.
    TabRecibos->CargaRecibos();
    Muestra(TabRecibos);
}

void PestanaRecibos::CargaRecibos() {
    TIBDataGet& r = Recibos();
    try {
        // The parameter list is cleared before binding, so no value from an earlier load stays
        // bound.
        r.NuevaSelect();
        r.selectSql = SentenciaRecibos();
        SRecibos->LimpiaParametros();
        SRecibos->PonParametro(QStringLiteral("InVencimiento"), InicioPeriodo(TAp().Periodo));
        SRecibos->Prepara();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Recibos: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), &r, nullptr);
        r.close();
    }
    // Runs on both paths; after a failure the dataset is closed and the name line is cleared.
    PintaNombre();
}

void PestanaRecibos::PintaNombre() {
    const TIBDataGet& r = Recibos();
    QString nombre;
    // Needs an open, non-empty dataset with a Tercero field; otherwise the name stays empty.
    if (r.active() && !r.isEmpty() && r.findField(QStringLiteral("Tercero"))) {
        try {
            // SacaDenominacionCliente fills nombre from the integer customer code; the result is
            // trimmed before it is shown.
            DMFactu().SacaDenominacionCliente(r.fieldByName(QStringLiteral("Tercero")).value().asInteger(), nombre);
            nombre = nombre.trimmed();
        } catch (const std::exception& e) {
            // Only a name to show: the list itself is sound.
            qCWarning(lcUtilidades, "Recibos: el nombre del cliente no se pudo leer: %s", e.what());
        }
    }
    // Always set, so a receipt with no name clears the previous one.
    ENombreRecibos->setText(nombre);
}

void PestanaRecibos::Activada() { BRecibos->setFocus(Qt::OtherFocusReason); }
