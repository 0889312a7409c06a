/*
 * Builds the SQL behind the laboratory clinic's pending lists and collections, and writes marks on
 * the pending rows. The pending view is written by swapping in, for the length of one call, an
 * update of the single table that holds the changed column (EscrituraFila). Each write ends with a
 * commit that keeps the list open, or with its edit cancelled and its transaction rolled back,
 * after which the error is rethrown. The selection helpers encode a mark as the user number, or
 * that number plus 100 in mode 2, and decode it back for drawing.
 */
#include "ClienteServidor/Facturacion/masters/ReglasClinica.h"

#include <QDate>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace clinicas {

namespace {

const QString kClinica = QStringLiteral("InClinica");
const QString kPeriodo = QStringLiteral("InPeriodo");

// Text that is not a number gives 0.
int Ano(const QString& Periodo) { return Periodo.trimmed().toInt(); }

// The pending rows are a view of several tables, which the server does not write: a row's post
// goes to the one table the changed column lives in, for as long as this object lives.
class EscrituraFila {
public:
    // The dataset's modify statement is saved and replaced. The destructor puts it back when the
    // calling function returns or throws. Copying is disabled so that only one object restores the
    // saved statement.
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

// Only Seleccion goes to CabVentas, keyed by the row's Documento as it was before the edit.
const QStringList kEscribeSeleccion = {QStringLiteral("update CabVentas"),
                                       QStringLiteral("   set Seleccion = :Seleccion"),
                                       QStringLiteral(" where Documento = :Old_Documento")};
const QStringList kEscribeCierre = {QStringLiteral("update TotVentas"),
                                    QStringLiteral("   set DocumentoCerrado = :DocumentoCerrado"),
                                    QStringLiteral(" where Documento = :Old_Documento")};

// The rows' writes end together: committed keeping the list open, or undone whole.
void Confirma(TIBDataGet& d) {
    // The commit happens only when a transaction exists and is active; retaining keeps the list's
    // cursor open.
    if (fb::Transaction* tr = d.transaction(); tr && tr->active()) tr->commitRetaining();
}

void Deshaz(TIBDataGet& d) noexcept {
    try {
        // Only an Edit or Insert state is cancelled. A throw from cancel is swallowed, which keeps
        // the function noexcept inside a catch block.
        if (d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert) d.cancel();
    } catch (...) {
        // The rollback below drops the row anyway.
    }
    if (fb::Transaction* tr = d.transaction()) fb::rollbackRetainingQuietly(*tr);
}

}  // namespace

// All three lists filter by clinic and period and differ by which of Factura and Albaran are
// blank: Albaranes has a note but no invoice, Facturas has an invoice, and Ordenes has neither.
// The parameters are bound after the text is complete.
SentenciaSQL SentenciaPendientes(ListaPendientes Lista, const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From VAlbPendiente") << QStringLiteral("where Clinica = :InClinica");
    switch (Lista) {
        case ListaPendientes::Albaranes:
            s << QStringLiteral("  and TrimM( Factura ) = ''") << QStringLiteral("  and TrimM( Albaran ) <> ''")
              << QStringLiteral("  and Periodo = :InPeriodo") << QStringLiteral("Order By Albaran");
            break;
        case ListaPendientes::Facturas:
            s << QStringLiteral("  and TrimM( Factura ) <> ''") << QStringLiteral("  and Periodo = :InPeriodo")
              << QStringLiteral("Order By Factura, Albaran");
            break;
        case ListaPendientes::Ordenes:
            s << QStringLiteral("  and TrimM( Factura ) = ''") << QStringLiteral("  and TrimM( Albaran ) = ''")
              << QStringLiteral("  and Periodo = :InPeriodo") << QStringLiteral("Order By Orden");
            break;
    }
    s.Parametro(kClinica, fb::Value(Clinica));
    s.Parametro(kPeriodo, fb::Value(Periodo));
    return s;
}

SentenciaSQL SentenciaCobros(const QString& Clinica, const QString& Periodo) {
    // For Periodo "2024", the emission dates run from 1 Jan 2024 00:00 to 31 Dec 2024 00:00, and
    // Factura must also equal the period text.
    const int ano = Ano(Periodo);
    SentenciaSQL s;
    s << QStringLiteral("select * from Bancos") << QStringLiteral("where Primario is not null")
      << QStringLiteral("and SuFactura = :InClinica") << QStringLiteral("and FechaEmision >= :InDesde")
      << QStringLiteral("and FechaEmision <= :InHasta") << QStringLiteral("and Factura = :InPeriodo")
      << QStringLiteral("order by FechaEmision");
    s.Parametro(kClinica, fb::Value(Clinica));
    s.Parametro(QStringLiteral("InDesde"), fb::Value(QDateTime(QDate(ano, 1, 1), QTime(0, 0))));
    s.Parametro(QStringLiteral("InHasta"), fb::Value(QDateTime(QDate(ano, 12, 31), QTime(0, 0))));
    s.Parametro(kPeriodo, fb::Value(Periodo));
    return s;
}

// A set mark is always cleared. A clear one gets the user's mark. For user 7, 0 becomes 7 (or 107
// in mode 2), and both 7 and 107 become 0.
int ConmutaSeleccion(int Actual, int Usuario, int Modo) {
    if (Actual != 0) return 0;
    return Modo == 2 ? Usuario + 100 : Usuario;
}

// For user 7, 0 draws as Ordinario, 7 as Casilla, 107 as Radio, and any other value as Blanco.
DibujoSeleccion ComoSeleccion(int Valor, int Usuario) {
    if (Valor == 0) return DibujoSeleccion::Ordinario;
    if (Valor == Usuario) return DibujoSeleccion::Casilla;
    if (Valor == Usuario + 100) return DibujoSeleccion::Radio;
    return DibujoSeleccion::Blanco;
}

void MarcaPendientes(TIBDataGet& Pendientes, const QList<int>& Filas, int Usuario, int Modo) {
    // A closed or empty list writes nothing and does not touch modifySql.
    if (!Pendientes.active() || Pendientes.isEmpty()) return;
    EscrituraFila escritura(Pendientes, kEscribeSeleccion);
    const auto conmuta = [&] {
        fb::Field& s = Pendientes.fieldByName(QStringLiteral("Seleccion"));
        Pendientes.edit();
        s.setInteger(ConmutaSeleccion(s.asInteger(), Usuario, Modo));
        Pendientes.post();
    };
    try {
        // With no rows given, only the current row is toggled. Otherwise each bookmark is visited
        // in order and toggled.
        if (Filas.isEmpty()) {
            conmuta();
        } else {
            for (int fila : Filas) {
                Pendientes.gotoBookmark(fila);
                conmuta();
            }
        }
        // One commit covers every toggled row. A failure on any row rolls back all of them and
        // rethrows.
        Confirma(Pendientes);
    } catch (...) {
        Deshaz(Pendientes);
        throw;
    }
}

void QuitaCierre(TIBDataGet& Pendientes) {
    if (!Pendientes.active() || Pendientes.isEmpty()) return;
    EscrituraFila escritura(Pendientes, kEscribeCierre);
    try {
        Pendientes.edit();
        // Clearing DocumentoCerrado on the current row is written to TotVentas through
        // kEscribeCierre.
        Pendientes.fieldByName(QStringLiteral("DocumentoCerrado")).clear();
        Pendientes.post();
        Confirma(Pendientes);
    } catch (...) {
        Deshaz(Pendientes);
        throw;
    }
}

// The typed date's year must match the period's. For Periodo "2024", the texts "15/03/24",
// "15/03/2024" and "150324" all yield "24" and match "2024".mid(2, 2).
bool FechaCobroEnPeriodo(const QString& Tecleada, const QString& Periodo) {
    const QString t = Tecleada.trimmed();
    // "dd/mm/yy" or "dd/mm/yyyy" as shown, "ddmmyy" as typed without the bars.
    const QString ano = t.contains(QLatin1Char('/')) ? t.section(QLatin1Char('/'), 2) : t.mid(4);
    return ano.right(2) == Periodo.trimmed().mid(2, 2);
}

QString TextoTotalSeleccion(double Total) {
    // The label prefix is followed by the total formatted with the pattern "#######0.00".
    return QStringLiteral("Total SELECCION = ") + fb::formatNumber(Total, QStringLiteral("#######0.00"));
}

}  // namespace clinicas
