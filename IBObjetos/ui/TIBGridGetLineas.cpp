// The line grid's own buffer of copied lines: copy, cut and paste of whole records within the
// same grid. It is not the desktop clipboard and no other grid sees it.
#include "IBObjetos/ui/TIBGridGet.h"

#include <algorithm>
#include <exception>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/RegistroUi.h"

QString UneLineaCopiada(const QStringList& valores) {
    QStringList limpios;
    limpios.reserve(valores.size());
    for (const QString& v : valores) limpios << QString(v).remove(u'|');
    return limpios.join(u'|');
}

QStringList SeparaLineaCopiada(const QString& linea) { return linea.split(u'|'); }

namespace {

const QString kCopiar = QStringLiteral("Seguro de querer Copiar al Portapapeles la Lineas Seleccionadas ...     ");
const QString kPegar = QStringLiteral("Seguro de querer Pegar las Lineas alojadas en el Portapapeles ...     ");
const QString kCortar = QStringLiteral("Seguro de querer Cortar al PortaPapeles las Lineas Seleccionadas ...     ");
const QString kNoCorresponde =
    QStringLiteral("Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, no se ha Pegado ninguna ...");
const QString kPegadoParcial =
    QStringLiteral("Ha Ocurrido un Error al Pegar las Lineas, se han Pegado %1 de %2 ...\n%3");

// The grid's own copy: every field of each selected row, in selection order.
void CopiaPropia(TIBGridGet& grid) {
    grid.LineasCopiadas.clear();
    fb::DataSet* ds = grid.DataSet();
    if (!ds || !ds->active()) return;
    for (const int marca : grid.SelectedRows()) {
        ds->gotoBookmark(marca);
        QStringList valores;
        for (int i = 0; i < ds->fieldCount(); ++i) valores << ds->field(i).asString();
        grid.LineasCopiadas << UneLineaCopiada(valores);
    }
}

bool Escribible(const fb::Field& f) { return f.kind() == fb::FieldKind::Data && !f.isCalculated(); }

// The grid is given its data source back however the paste ends.
struct Reengancha {
    TIBGridGet& grid;
    FuenteDatos* fuente;
    ~Reengancha() { grid.SetDataSource(fuente); }
};

}  // namespace

void TIBGridGet::ConfirmaYEjecutaBuffer(int tecla) {
    const QString* pregunta = tecla == Qt::Key_C   ? &kCopiar
                              : tecla == Qt::Key_X ? &kCortar
                              : tecla == Qt::Key_V ? &kPegar
                                                   : nullptr;
    if (!pregunta) return;
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Aviso, *pregunta, core::Botones::OkCancel);
    if (r != core::Respuesta::Ok && r != core::Respuesta::Si) return;
    viewport()->update();
    if (tecla == Qt::Key_C)
        CopiaLineas();
    else if (tecla == Qt::Key_X)
        CortaLineas();
    else
        PegaLineas();
}

void TIBGridGet::CopiaLineas() {
    if (AlCopiarLineas) {
        AlCopiarLineas(this);
        return;
    }
    CopiaPropia(*this);
}

void TIBGridGet::CortaLineas() {
    if (AlCortarLineas) {
        AlCortarLineas(this);
        return;
    }
    CopiaPropia(*this);
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return;
    // From the last row back, so that a deletion does not move the rows still to delete.
    QList<int> marcas = SelectedRows();
    std::sort(marcas.begin(), marcas.end(), std::greater<int>());
    TIBDataGet* dg = DataGet();
    for (int i = 0; i < marcas.size(); ++i) {
        if (!ds->active()) break;
        ds->gotoBookmark(marcas[i]);
        if (!dg) {
            ds->remove();
            continue;
        }
        // A commit that ends the transaction closes the dataset: only the last deletion does it.
        const bool ultima = i == marcas.size() - 1;
        if (dg->TipoTransaccion == ttCommit && !ultima)
            dg->BorraRetenido();
        else
            dg->Borra();
    }
    ClearSelectedRows();
}

void TIBGridGet::PegaLineas() {
    if (AlPegarLineas) {
        AlPegarLineas(this);
        return;
    }
    if (LineasCopiadas.isEmpty()) return;
    fb::DataSet* ds = DataSet();
    if (!ds || !ds->active()) return;

    // Lines of another field list would shift values into the wrong fields: all or nothing.
    const int campos = ds->fieldCount();
    for (const QString& linea : LineasCopiadas)
        if (SeparaLineaCopiada(linea).size() != campos) {
            core::mensaje(core::TipoMensaje::Aviso, kNoCorresponde);
            return;
        }

    int pegadas = 0;
    QString error;
    {
        Reengancha reengancha{*this, DataSource()};
        SetDataSource(nullptr);
        try {
            for (const QString& linea : LineasCopiadas) {
                const QStringList piezas = SeparaLineaCopiada(linea);
                ds->append();
                for (int i = 0; i < campos; ++i)
                    if (Escribible(ds->field(i))) ds->field(i).setString(piezas[i]);
                ds->post();
                ++pegadas;
            }
        } catch (const std::exception& e) {
            error = core::TextoExcepcion(e);
            try {
                if (ds->state() == fb::DataSetState::Insert || ds->state() == fb::DataSetState::Edit) ds->cancel();
            } catch (const std::exception& c) {
                // The paste's error is the one the user is told.
                qCWarning(lcUi, "No se pudo cancelar la línea pegada: %s", c.what());
            }
        }
        // The pasted lines are kept as the dataset keeps a saved line, the dataset staying open;
        // a dataset whose caller ends the work itself is left to it.
        TIBDataGet* dg = qobject_cast<TIBDataGet*>(ds);
        fb::Transaction* tr = ds->transaction();
        if (pegadas > 0 && dg && dg->TipoTransaccion != ttNone && tr && tr->active()) {
            try {
                tr->commitRetaining();
            } catch (const std::exception& e) {
                error = core::TextoExcepcion(e);
                pegadas = 0;
                fb::rollbackRetainingQuietly(*tr);
            }
        }
    }
    if (!error.isEmpty())
        core::mensaje(core::TipoMensaje::Aviso, kPegadoParcial.arg(pegadas).arg(LineasCopiadas.size()).arg(error));
}
