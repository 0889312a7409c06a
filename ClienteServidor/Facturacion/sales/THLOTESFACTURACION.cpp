#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {
// Zero cells stay blank so that the balance stands out.
QTableWidgetItem* Cifra(double valor) {
    auto* item = new QTableWidgetItem(valor == 0 ? QString() : fb::formatNumber(valor, QStringLiteral("###,##0.00")));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
}  // namespace

THLOTESFACTURACION::THLOTESFACTURACION(ModulosDatos& modulos, QWidget* parent)
    : QDialog(parent), modulos_(modulos), reglas_(modulos.DMFactu()) {
    setWindowTitle(QStringLiteral("Control Lotes Facturación"));
    auto* capa = new QVBoxLayout(this);
    Paginas = new QStackedWidget(this);
    BLotes_ = new QTableWidget(0, 8, this);
    BLotes_->setObjectName(QStringLiteral("BLotes"));
    BLotes_->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Lote"), QStringLiteral("Fecha"),
                                        QStringLiteral("Compras"), QStringLiteral("Ventas"), QStringLiteral("Produc."),
                                        QStringLiteral("Consumid."), QStringLiteral("Actuales")});
    BLotes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BLotes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    BLotes_->setSelectionMode(QAbstractItemView::SingleSelection);
    BLotes_->verticalHeader()->hide();
    BLotes_->installEventFilter(this);
    Paginas->addWidget(BLotes_);
    capa->addWidget(Paginas);
    resize(760, 360);
    TextoResultado.clear();
    LotePropio = 0;
}

void THLOTESFACTURACION::CargaLotes(const QString& articulo) {
    Paginas->setCurrentWidget(BLotes_);
    Articulo = articulo.left(20);
    saldos_.clear();
    try {
        saldos_ = reglas_.SaldosLotes(Articulo);
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    BLotes_->setRowCount(static_cast<int>(saldos_.size()));
    for (int i = 0; i < static_cast<int>(saldos_.size()); ++i) {
        const SaldoLote& s = saldos_[static_cast<size_t>(i)];
        BLotes_->setItem(i, 0, new QTableWidgetItem(s.ExArticulo));
        BLotes_->setItem(i, 1, new QTableWidgetItem(s.ExLote));
        BLotes_->setItem(i, 2, new QTableWidgetItem(s.ExFecha.isValid() ? s.ExFecha.toString(QStringLiteral("dd/MM/yy")) : QString()));
        BLotes_->setItem(i, 3, Cifra(s.ExCompras));
        BLotes_->setItem(i, 4, Cifra(s.ExVentas));
        BLotes_->setItem(i, 5, Cifra(s.ExProducidas));
        BLotes_->setItem(i, 6, Cifra(s.ExConsumidas));
        BLotes_->setItem(i, 7, Cifra(s.ExActuales));
    }
    BLotes_->resizeColumnsToContents();
    if (!saldos_.empty()) BLotes_->setCurrentCell(0, 1);
    BLotes_->setFocus();
}

bool THLOTESFACTURACION::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == BLotes_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Elige();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Cancela();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void THLOTESFACTURACION::Elige() {
    const int fila = BLotes_->currentRow();
    // An empty list still closes with OK: the line then takes an empty lot.
    if (fila >= 0 && fila < static_cast<int>(saldos_.size())) {
        const SaldoLote& s = saldos_[static_cast<size_t>(fila)];
        TextoResultado = s.ExLote;
        TextoResultado2 = s.ExFecha.isValid() ? s.ExFecha.toString(QStringLiteral("dd/MM/yy")) : QString();
    } else {
        TextoResultado.clear();
        TextoResultado2.clear();
    }
    accept();
}

void THLOTESFACTURACION::Cancela() {
    TextoResultado.clear();
    TextoResultado2.clear();
    reject();
}
