/*
 * Adds the login tests' extra users to the company's Usuarios table, reads back one column of a
 * user's row as text, and picks the folder for the dialog pictures. Both database helpers work on
 * the DataFactu connection of the data module passed in, each inside its own transaction guard.
 */
#include "tests/ClienteServidor/Facturacion/shell/LoginPrueba.h"

#include <QCoreApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pruebas {

// User 1 is raised to Administrador and users 2 to 5 are inserted, all in one transaction
// committed at the end.
void CreaUsuariosLogin(TDMFactu& dm) {
    struct Fila {
        qint32 codigo;
        const char* denominacion;
        const char* nivel;
        // Only user 2's password is enciphered with CifraPalabraPaso; user 4's stays as typed.
        QString palabraPaso;
        int caja;
        int departamento;
        const char* email;
        const char* serieTicket;
        const char* serieFactura;
    };
    const Fila filas[] = {
        {2, "Cajero", "Cajero", esquema::CifraPalabraPaso("SECRETO"), 2, 7, "caja@empresa.es", "T", ""},
        {3, "Contable", "Jefe Contable", "", 0, 0, "", "", ""},
        {4, "Antiguo", "Usuario", "Vieja", 0, 0, "", "", ""},
        {5, "Auxiliar", "Usuario Contable", "", 0, 0, "", "", "F"},
    };
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &t.transaction());
    q.setSql("update Usuarios set Nivel = 'Administrador' where CodigoUsuarios = 1");
    q.execQuery();
    // One insert statement serves every row; each pass rebinds all nine parameters before
    // executing.
    q.setSql(
        "insert into Usuarios (CodigoUsuarios, Denominacion, Nivel, PalabraPaso, Caja, Departamento, EMail, "
        "SerieTicketTPV, SerieFacturaTPV) values (:Codigo, :Denominacion, :Nivel, :PalabraPaso, :Caja, "
        ":Departamento, :EMail, :SerieTicket, :SerieFactura)");
    for (const Fila& f : filas) {
        q.param("Codigo").setInteger(f.codigo);
        q.param("Denominacion").setString(f.denominacion);
        q.param("Nivel").setString(f.nivel);
        q.param("PalabraPaso").setString(f.palabraPaso);
        q.param("Caja").setInteger(f.caja);
        q.param("Departamento").setInteger(f.departamento);
        q.param("EMail").setString(f.email);
        q.param("SerieTicket").setString(f.serieTicket);
        q.param("SerieFactura").setString(f.serieFactura);
        q.execQuery();
    }
    t.commit();
}

QString ValorUsuario(TDMFactu& dm, qint32 codigo, const QString& columna) {
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &t.transaction());
    // The column name is pasted into the SQL text, so it must name a column of Usuarios; only the
    // code is a parameter.
    q.setSql("select " + columna + " from Usuarios where CodigoUsuarios = :Codigo");
    q.param("Codigo").setInteger(codigo);
    q.execQuery();
    // No row and a null value both give an empty string.
    if (q.eof() || q.field(0).isNull()) return QString();
    const fb::Value& v = q.field(0);
    // Date values come back as "dd/MM/yy", so 5 March 2026 reads "05/03/26"; any other value goes
    // through asString.
    return v.isDateTime() ? v.asDate().toString("dd/MM/yy") : v.asString();
}

QString CarpetaCapturasLogin() {
    // An empty DALMURO_CAPTURAS counts as unset and falls back to the test program's folder.
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

}  // namespace pruebas
