// Database-error translation of the main data module and the script's error events.
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kBusquedaTabla = QStringLiteral("select rdb$relation_name from rdb$relation_constraints");
const QString kCondicionTabla = QStringLiteral(" where rdb$constraint_name = :InRelacion");
const QString kErrorRelacion = QStringLiteral("Error de Relación ");

bool EsPalabraRestriccion(const QString& palabra) { return palabra.toUpper().contains(QStringLiteral("CONSTRAINT")); }

// The server pads the name column with blanks.
QString SinRellenoDerecha(const QString& texto) {
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1).isSpace()) --fin;
    return texto.left(fin);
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
        // The failed work goes first; an error while dropping it must not hide the message.
        if (fb::Transaction* tr = DataSet->transaction()) fb::rollbackQuietly(*tr);
        for (const QString& nombre : nombres) {
            // Each lookup is a read of its own, ended whichever way it goes.
            DataSet->close();
            std::optional<fb::TransactionGuard> lectura;
            if (fb::Transaction* tr = DataSet->transaction()) lectura.emplace(*tr);
            DataSet->selectSql = QStringList{kBusquedaTabla, kCondicionTabla};
            DataSet->param(QStringLiteral("InRelacion")).setString(nombre);
            DataSet->Abre();
            QString tabla;
            if (DataSet->active() && !DataSet->isEmpty()) tabla = SinRellenoDerecha(DataSet->field(0).asString());
            FuncionesTexto::MensajeAviso(kErrorRelacion + tabla);
            traducido = true;
        }
    }

    if (Consulta) {
        if (fb::Transaction* tr = Consulta->transaction()) fb::rollbackQuietly(*tr);
        for (const QString& nombre : nombres) {
            Consulta->close();
            std::optional<fb::TransactionGuard> lectura;
            if (fb::Transaction* tr = Consulta->transaction()) lectura.emplace(*tr);
            Consulta->setSql(QStringList{kBusquedaTabla, kCondicionTabla});
            Consulta->param(QStringLiteral("InRelacion")).setString(nombre);
            Consulta->execQuery();
            const QString tabla = Consulta->eof() ? QString() : Consulta->field(0).asString().trimmed();
            FuncionesTexto::MensajeError(kErrorRelacion + tabla);
            traducido = true;
        }
    }

    if (!traducido) {
        FuncionesTexto::MensajeError(Mensaje);
        if (DataSet && DataSet->transaction() && DataSet->transaction()->active()) DataSet->transaction()->commit();
        if (Consulta && Consulta->transaction() && Consulta->transaction()->active()) Consulta->transaction()->commit();
    }
}

void TDMFactu::ScriptFactuParseError(const QString& /*Error*/, const QString& SQLText, int /*LineIndex*/) {
    core::mensaje(core::TipoMensaje::Informacion, SQLText);
}

void TDMFactu::ScriptFactuExecuteError(const QString& /*Error*/, const QString& SQLText, int /*LineIndex*/,
                                       bool& /*Ignore*/) {
    core::mensaje(core::TipoMensaje::Informacion, SQLText);
}
