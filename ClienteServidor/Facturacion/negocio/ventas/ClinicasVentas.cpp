/*
 * Writes the clinics' pending list back to the sales tables through the list's own dataset, and
 * sets a material's visibility directly with statements. The list's rows join several tables, so
 * each command swaps the dataset's modifySql for an update of the one table concerned and restores
 * it afterwards. EnFilas wraps the edits so that they are committed with the list kept open, or
 * undone and rethrown. CambiaVisibleMaterial runs two updates in one transaction and commits only
 * after both.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ClinicasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ClinicasVentas {

namespace {

// The pending rows are a view of several tables, which the server does not write: a row's post
// goes to the one table the changed column lives in, for as long as this object lives.
class EscrituraFila {
public:
    // Saves the current modifySql before replacing it. The destructor puts it back even when the
    // work throws, since the object is destroyed during unwinding.
    EscrituraFila(TIBDataGet& d, const QStringList& sentencia) : d_(d), anterior_(d.modifySql) {
        d_.modifySql = sentencia;
    }
    ~EscrituraFila() { d_.modifySql = anterior_; }
    EscrituraFila(const EscrituraFila&) = delete;
    EscrituraFila& operator=(const EscrituraFila&) = delete;

private:
    TIBDataGet& d_;
    QStringList anterior_;
};

// The updates key on :Old_Documento, the row's document as it was read, and take the new value
// from the parameter named after the edited field.
const QStringList kEscribeSeleccion = {QStringLiteral("update CabVentas"),
                                       QStringLiteral("   set Seleccion = :Seleccion"),
                                       QStringLiteral(" where Documento = :Old_Documento")};
const QStringList kEscribeCierre = {QStringLiteral("update TotVentas"),
                                    QStringLiteral("   set DocumentoCerrado = :DocumentoCerrado"),
                                    QStringLiteral(" where Documento = :Old_Documento")};

// The rows' writes end together: committed keeping the list open, or undone whole.
void EnFilas(TIBDataGet& d, const QStringList& escritura, const std::function<void()>& trabajo) {
    // Built before the try, so the original modifySql comes back only after the confirm or the
    // undo has run.
    EscrituraFila e(d, escritura);
    try {
        trabajo();
        negocio::ConfirmaRetenida(d);
    } catch (...) {
        negocio::DeshazRetenida(d);
        throw;
    }
}

}  // namespace

void MarcaSeleccion(TIBDataGet& Pendientes, const QList<int>& Filas, const std::function<int(int Actual)>& Nueva) {
    // An inactive or empty list does nothing.
    if (!Pendientes.active() || Pendientes.isEmpty()) return;
    const auto conmuta = [&] {
        fb::Field& s = Pendientes.fieldByName(QStringLiteral("Seleccion"));
        Pendientes.edit();
        // Nueva maps the current value to the new one; for instance 1 - Actual turns 0 into 1 and
        // 1 into 0.
        s.setInteger(Nueva(s.asInteger()));
        Pendientes.post();
    };
    EnFilas(Pendientes, kEscribeSeleccion, [&] {
        // With no bookmarks only the current row changes. Otherwise each bookmark is visited in
        // turn, leaving the list on the last one.
        if (Filas.isEmpty()) {
            conmuta();
            return;
        }
        for (int fila : Filas) {
            Pendientes.gotoBookmark(fila);
            conmuta();
        }
    });
}

void QuitaCierre(TIBDataGet& Pendientes) {
    if (!Pendientes.active() || Pendientes.isEmpty()) return;
    EnFilas(Pendientes, kEscribeCierre, [&] {
        Pendientes.edit();
        Pendientes.fieldByName(QStringLiteral("DocumentoCerrado")).clear();
        Pendientes.post();
    });
}

void CambiaVisibleMaterial(fb::Attachment& db, const QString& Material, const QString& Visible, const QString& Periodo) {
    fb::TransactionGuard g(db);
    // The LinVentas update is limited to the period; the Escandallos one is not.
    for (const QStringList& lineas :
         {QStringList{"update Escandallos", "set Visible = :InVisible", "where Articulo = :InArticulo"},
          QStringList{"update LinVentas", "set Visible = :InVisible", "where Articulo = :InArticulo",
                      "  and Periodo = :InPeriodo"}}) {
        SentenciaSQL s;
        s << lineas;
        s.Parametro(QStringLiteral("InVisible"), fb::Value(Visible));
        s.Parametro(QStringLiteral("InArticulo"), fb::Value(Material));
        // Only the LinVentas text has four lines and the :InPeriodo parameter, so the size test
        // picks it.
        if (lineas.size() > 3) s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
        // Each statement runs on the guard's transaction, so both updates are committed together.
        // A throw before the commit leaves neither committed.
        fb::Statement st(&db, &g.transaction());
        AsignaSentencia(st, s);
        st.execQuery();
    }
    g.commit();
}

}  // namespace ClinicasVentas
