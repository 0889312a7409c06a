// The bills the treasury filter and listings tests select from: receivables pending with and
// without a document, one collected, one of a promissory note in advance, two payables, and the
// run of a select as the list would run it.
#pragma once

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"

namespace pruebas {

// 1 to 4 and 6 receivables of 430000003, 5 and 7 payables of 400000007; 4 collected through the
// bank on 10/04/26, not posted yet; 6 a promissory note in advance ("ADELANTO") already received.
inline void BillsFiltro(EmpresaPrueba& e) {
    CuentasTesoreria(e);
    e.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, Telefono, Contacto ) "
              "values( '572000001', 0, 'Banco Uno', '', '' )");
    e.ejecuta("update Cuentas set Telefono = '955000111', Contacto = 'Ana' where CodigoCuentas = '430000003'");
    Vencimiento(e, 1, 100, false, false, "F00001");
    Vencimiento(e, 2, 200, false, false, "F00002");
    Vencimiento(e, 3, 300, false, false, "F00003");
    Vencimiento(e, 4, 400, false, true, "F00004");
    Vencimiento(e, 5, 500, true, false, "C00005");
    Vencimiento(e, 6, 50, false, false, "F00006");
    Vencimiento(e, 7, 70, true, false, "C00007");
    e.ejecuta("update Tesoreria set RecibeDocumento = 'Si', RecibidoDocumento = 'Si', Vencimiento = '2026-04-05' "
              "where Primario = 1");
    e.ejecuta("update Tesoreria set RecibeDocumento = 'Si', RecibidoDocumento = 'No', Vencimiento = '2026-04-03' "
              "where Primario = 2");
    e.ejecuta("update Tesoreria set RecibeDocumento = 'No', RecibidoDocumento = 'No', Vencimiento = '2026-04-02' "
              "where Primario = 3");
    e.ejecuta("update Tesoreria set FechaCP = '2026-04-10', Contabilizado = 'No', Grupo = null, ISeleccion = null "
              "where Primario = 4");
    e.ejecuta("update Tesoreria set Vencimiento = '2026-04-20' where Primario = 5");
    e.ejecuta("update Tesoreria set RecibeDocumento = 'Si', RecibidoDocumento = 'Si', Observaciones = 'ADELANTO', "
              "Vencimiento = '2026-04-04' where Primario = 6");
    e.ejecuta("update Tesoreria set Vencimiento = '2026-04-01' where Primario = 7");
}

// The keys the select finds, in its order.
inline QStringList Claves(const SentenciaSQL& s) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement st(&db, &g.transaction());
    AsignaSentencia(st, s);
    st.execQuery();
    QStringList r;
    for (; !st.eof(); st.next()) r << QString::number(st.field(QStringLiteral("Primario")).asInt64());
    st.close();
    return r;
}

}  // namespace pruebas
