// Database-error translation of the main data module and the script's error events.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"

namespace {

const QString kBusquedaTabla = QStringLiteral("select rdb$relation_name from rdb$relation_constraints");
const QString kCondicionTabla = QStringLiteral(" where rdb$constraint_name = :InRelacion");
const QString kErrorRelacion = QStringLiteral("Error de Relación ");

bool EsPalabraRestriccion(const QString& palabra) {
    return palabra.toUpper().contains(QStringLiteral("CONSTRAINT"));
}

// The server pads the name column with blanks.
QString SinRellenoDerecha(const QString& texto) {
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1).isSpace()) --fin;
    return texto.left(fin);
}

// Ends a lookup's transaction on any way out: committed when it ran, rolled back when it threw.
class FinLookup {
public:
    explicit FinLookup(fb::Transaction* tr) : tr_(tr) {}
    ~FinLookup() {
        if (!tr_ || !tr_->active()) return;
        try {
            if (ok_) tr_->commit();
            else tr_->rollback();
        } catch (const std::exception&) {
        }
    }
    void commit() {
        ok_ = true;
        if (tr_ && tr_->active()) tr_->commit();
    }

private:
    fb::Transaction* tr_;
    bool ok_ = false;
};

void Deshaz(fb::Transaction* tr) {
    if (tr && tr->active()) tr->rollback();
}

}  // namespace

void TDMFactu::TrataErrorBaseDatos(const QString& Mensaje, TIBDataGet* DataSet, fb::Statement* Consulta) {
    const QStringList palabras = FuncionesTexto::SeparaCadena(Mensaje, QChar(u' '));
    // The constraint's name is the word after the constraint word: the eighth word of the key
    // violation messages, and also right for foreign-key messages, where the eighth is "table".
    // A constraint word with nothing after it names no constraint and is not translated.
    QStringList nombres;
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        if (EsPalabraRestriccion(palabras.at(i)) && i + 1 < palabras.size())
            nombres << FuncionesTexto::Reemplaza(palabras.at(i + 1), QStringLiteral("\""), QString());
    }
    bool traducido = false;

    if (DataSet) {
        Deshaz(DataSet->transaction());
        for (const QString& nombre : nombres) {
            fb::Transaction* tr = DataSet->transaction();
            FinLookup fin(tr);
            DataSet->close();
            if (tr) tr->startIfNeeded();
            DataSet->selectSql = QStringList{kBusquedaTabla, kCondicionTabla};
            DataSet->param(QStringLiteral("InRelacion")).setString(nombre);
            DataSet->Abre();
            QString tabla;
            if (DataSet->active() && !DataSet->isEmpty()) tabla = SinRellenoDerecha(DataSet->field(0).asString());
            FuncionesTexto::MensajeAviso(kErrorRelacion + tabla);
            fin.commit();
            traducido = true;
        }
    }

    if (Consulta) {
        Deshaz(Consulta->transaction());
        for (const QString& nombre : nombres) {
            fb::Transaction* tr = Consulta->transaction();
            FinLookup fin(tr);
            Consulta->close();
            if (tr) tr->startIfNeeded();
            Consulta->setSql(QStringList{kBusquedaTabla, kCondicionTabla});
            Consulta->param(QStringLiteral("InRelacion")).setString(nombre);
            Consulta->execQuery();
            const QString tabla = Consulta->eof() ? QString() : Consulta->field(0).asString().trimmed();
            FuncionesTexto::MensajeError(kErrorRelacion + tabla);
            fin.commit();
            traducido = true;
        }
    }

    if (!traducido) {
        FuncionesTexto::MensajeError(Mensaje);
        if (DataSet && DataSet->transaction() && DataSet->transaction()->active())
            DataSet->transaction()->commit();
        if (Consulta && Consulta->transaction() && Consulta->transaction()->active())
            Consulta->transaction()->commit();
    }
}

void TDMFactu::ScriptFactuParseError(const QString& /*Error*/, const QString& SQLText, int /*LineIndex*/) {
    core::mensaje(core::TipoMensaje::Informacion, SQLText);
}

void TDMFactu::ScriptFactuExecuteError(const QString& /*Error*/, const QString& SQLText, int /*LineIndex*/,
                                       bool& /*Ignore*/) {
    core::mensaje(core::TipoMensaje::Informacion, SQLText);
}
