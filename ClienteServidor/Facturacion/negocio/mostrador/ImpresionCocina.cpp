/*
 * Prints kitchen notes for the ticket lines of a table that are still pending for one printer
 * number, or, when the OrdenadorCocina item is set, inserts a message for that computer instead of
 * printing. A line is pending when its article's Metros equals the printer number and its Cocina
 * is not 'Si'. ImprimeNotaCocina counts these lines, reads the printer's configuration, and reads
 * the lines. It then either writes raw text to a port or relay file, or draws a page on a graphic
 * printer. Only after that does it mark each line 'Si' in its own transaction. Other helpers set
 * lines back to 'No', read the lines of a ticket and store their complements, each query inside
 * its own transaction guard.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCocina.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"

namespace ImpresionCocina {

namespace {

using filas::Numero;
using filas::Texto;

// Builds one line from the current row. The five complements are read by the column names
// Complemento1 to Complemento5, so any query passed here must return those columns: Pendientes
// lists them and LineasTicket selects every column.
TLineaCocina Linea(const fb::Statement& s) {
    TLineaCocina l;
    l.Primario = Numero(s, "Primario");
    l.Articulo = Texto(s, "Articulo");
    l.Denominacion = Texto(s, "Denominacion");
    l.Unidades = Numero(s, "Unidades");
    for (int k = 0; k < 5; ++k)
        l.Complementos[size_t(k)] = Texto(s, QByteArray("Complemento" + QByteArray::number(k + 1)).constData());
    return l;
}

// The pending lines of printer n at the table: the count or the rows.
void Pendiente(fb::Statement& s, const QString& que, int Impresora, qint32 Mesa) {
    // The count and the rows share this one filter, so CuentaPendientes and Pendientes always
    // agree on which lines are pending. Que is pasted in as the select list, which is why the same
    // text serves both "count( * )" and the column list.
    s.setSql(QStringList{QStringLiteral("select ") + que + QStringLiteral(" from Tickets TI, Articulos AR"),
                         QStringLiteral(" where Ar.CodigoArticulos = Ti.Articulo"),
                         QStringLiteral("   and Ar.Metros = :InImpresora"),
                         QStringLiteral("   and TrimM(Ti.Cocina) <> 'Si'"),
                         QStringLiteral("   and z(Ti.Mesa) = :InMesa")});
    s.param(QStringLiteral("InImpresora")).setInteger(Impresora);
    s.param(QStringLiteral("InMesa")).setInteger(Mesa);
    s.execQuery();
}

using ClientesFinTicket::FiltraFilas;
using ClientesFinTicket::ParametrosFilas;

// The printer's configured name: items Impresora1TPV to Impresora5TPV; printer 6 has none.
QString NombreImpresora(fb::Attachment& db, int n) {
    // Any other number gives an empty name. DestinoTexto turns an empty name into "Lpt1:", and the
    // graphic branch of ImprimeNotaCocina falls back to the current printer.
    return n >= 1 && n <= 5 ? ValorConfiguracion(db, QStringLiteral("Impresora%1TPV").arg(n)) : QString();
}

// The raw text to its destination, the file emptied first; one more try when the first fails.
void EscribeTexto(const QString& destino, const QString& texto) {
    QString error;
    for (int intento = 0; intento < 2; ++intento) {
        // Only a regular file is removed. A port name such as "Com1:" is not a file, so it is
        // opened as it is.
        if (QFileInfo(destino).isFile()) QFile::remove(destino);
        core::ImpresoraRaw impresora(destino);
        // The condensed-print byte goes as it is; the texts through the printer's code page.
        QByteArray datos;
        // For example, a text starting with byte 15 followed by "ACME" splits into "" and "ACME".
        // That gives byte 15 followed by the encoded "ACME".
        const QStringList partes = texto.split(QChar(15));
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0) datos += char(15);
            datos += impresora.codifica(partes.at(i));
        }
        if (impresora.imprime(datos, QStringLiteral("Nota de Cocina"))) return;
        error = impresora.error();
    }
    // After both tries fail, the last printer error is thrown. ImprimeNotaCocina catches it and
    // reports it as Fallo, leaving every line pending.
    throw std::runtime_error(error.toStdString());
}

}  // namespace

// The value is trimmed and must match one of the two texts exactly. Anything else, including an
// empty value, gives the text form.
TipoImpresora Tipo(const QString& v) {
    if (v.trimmed() == QLatin1String("Grafica,Ancha")) return TipoImpresora::Ancha;
    if (v.trimmed() == QLatin1String("Grafica,Ticket")) return TipoImpresora::Ticket;
    return TipoImpresora::Texto;
}

// The item code is compared case-insensitively, so "cortepapeltpv" and "CortePapelTPV" read the
// same row.
QString ValorConfiguracion(fb::Attachment& db, const QString& Item) {
    return filas::LeeTexto(db,
                           {QStringLiteral("select ValorItem from Configuracion"),
                            QStringLiteral(" where Upper( CodigoItem ) = Upper( :InItem )")},
                           {{QStringLiteral("InItem"), fb::Value(Item)}});
}

// Unlike ValorConfiguracion, this matches any item whose code contains 'OrdenadorCocina' and uses
// the first row returned. No row gives an empty string.
QString OrdenadorCocina(fb::Attachment& db) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem containing 'OrdenadorCocina'")});
    s.execQuery();
    return s.eof() ? QString() : Texto(s, "ValorItem");
}

// No row gives 0, and ImprimeNotaCocina then returns without printing.
int CuentaPendientes(fb::Attachment& db, int Impresora, qint32 Mesa) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    Pendiente(s, QStringLiteral("count( * )"), Impresora, Mesa);
    return s.eof() ? 0 : s.field(0).asInteger();
}

std::vector<TLineaCocina> Pendientes(fb::Attachment& db, int Impresora, qint32 Mesa) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    Pendiente(s,
              QStringLiteral("Ti.Primario, Ti.Articulo, Ti.Denominacion, Ti.Unidades, Ti.Complemento1, "
                             "Ti.Complemento2, Ti.Complemento3, Ti.Complemento4, Ti.Complemento5"),
              Impresora, Mesa);
    std::vector<TLineaCocina> r;
    // No order by is used, so the lines come in whatever order the database returns them.
    for (; !s.eof(); s.next()) r.push_back(Linea(s));
    return r;
}

// Each call commits its own transaction, so lines marked before a later failure stay marked.
void MarcaEnviada(fb::Attachment& db, double Primario) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("update Tickets set Cocina = 'Si' where Primario = :InPrimario"));
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    g.commit();
}

// A table above 100 is telesales and is labelled with its number. Table 100 gets no label.
// Otherwise the label is the seventh comma-separated field of the table's item, followed by the
// table number padded to two digits: "Terraza" and table 7 give "Terraza07". An item with fewer
// than seven fields gives no label.
QString EtiquetaMesa(const QString& ValorMesaTactil, qint32 Mesa) {
    if (Mesa > 100) return QStringLiteral("Tele-Venta: ") + QString::number(Mesa);
    if (Mesa == 100) return {};
    const QStringList items = ValorMesaTactil.split(u',');
    if (items.size() < 7) return {};
    return items.at(6) + QStringLiteral("%1").arg(Mesa, 2, 10, QLatin1Char('0'));
}

QString Etiqueta(fb::Attachment& db, qint32 Mesa) {
    // For example, table 7 reads item MESATACTIL07. From 100 up no item is read, because
    // EtiquetaMesa does not use it.
    const QString item = QStringLiteral("MESATACTIL%1").arg(Mesa, 2, 10, QLatin1Char('0'));
    return EtiquetaMesa(Mesa < 100 ? ValorConfiguracion(db, item) : QString(), Mesa);
}

// Up to 15 significant digits with trailing zeros dropped and a decimal comma: 2.0 gives "2" and
// 1.5 gives "1,5".
QString Unidades(double u) {
    QString t = QString::number(u, 'g', 15);
    return t.replace(u'.', u',');
}

QString TextoNota(const QString& Empresa, const QDateTime& FechaHora, const QString& Etiqueta,
                  const std::vector<TLineaCocina>& Lineas) {
    // The note starts with a blank line, then byte 15 before the company name, the date and time,
    // the table label, and 42 asterisks. Each line follows with its non-empty complements, each
    // marked by as many asterisks as its position, so the third shows "***". Ten blank lines
    // follow, and every line, the last included, ends in CRLF.
    QStringList l;
    l << QString() << QChar(15) + Empresa
      << QStringLiteral("FECHA Y HORA ") + FechaHora.toString(QStringLiteral("dd/MM/yy hh:mm:ss"))
      << QStringLiteral("NOTA DE COCINA MESA  ") + Etiqueta << QString(42, u'*');
    for (const TLineaCocina& x : Lineas) {
        l << Unidades(x.Unidades) + u' ' + x.Denominacion;
        for (int k = 0; k < 5; ++k)
            if (!x.Complementos[size_t(k)].isEmpty())
                l << QStringLiteral("  ") + QString(k + 1, u'*') + x.Complementos[size_t(k)];
    }
    for (int i = 0; i < 10; ++i) l << QString();
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void DibujaTicket(TDocumentoImpreso& d, const QString& Fuente, const QString& Etiqueta, const QDate& Hoy,
                  const std::vector<TLineaCocina>& Lineas) {
    // Rows are kAlto units apart. The item lines start at row 10 (y 240), below the title at 120
    // and the rule at 168.
    constexpr int kAlto = 24;
    TLienzo& c = d.Canvas();
    if (!Fuente.isEmpty()) c.Font.Name = Fuente;
    c.Font.Bold = true;
    c.TextOut(15, 120,
              QStringLiteral("NOTA DE COCINA MESA ") + Etiqueta.toUpper() + u' ' +
                  Hoy.toString(QStringLiteral("dd/MM/yy")));
    c.TextOut(15, 168, QString(38, u'*'));
    c.Font.Size = 9;
    int r = 10;
    for (const TLineaCocina& x : Lineas) {
        c.TextOut(20, r * kAlto, Unidades(x.Unidades) + QStringLiteral("    ") + x.Denominacion.toUpper());
        for (int k = 0; k < 5; ++k) {
            // Each complement that is not blank takes a row of its own, advancing r. Blank ones
            // take no row, so the next line moves up.
            if (x.Complementos[size_t(k)].trimmed().isEmpty()) continue;
            ++r;
            c.TextOut(20, r * kAlto,
                      QStringLiteral("      ") + QString(k + 1, u'*') + u' ' + x.Complementos[size_t(k)]);
        }
        ++r;
    }
    // Eight rows holding a single space follow the last line, so the drawn area reaches eight rows
    // below it.
    for (int i = 0; i < 8; ++i) c.TextOut(20, (r + i) * kAlto, QStringLiteral(" "));
}

void DibujaAncha(TDocumentoImpreso& d, const QString& Etiqueta, const QDate& Hoy,
                 const std::vector<TLineaCocina>& Lineas) {
    // The page is split into 50 units each way: a page 5000 tall gives h of 100. Rows are placed
    // at multiples of h, starting at row 10.
    const int h = qRound(d.Tamano().height() / 50.0), u = qRound(d.Tamano().width() / 50.0);
    TLienzo& c = d.Canvas();
    c.Font.Size = 20;
    c.Font.Bold = true;
    c.TextOut(3 * u, 5 * h,
              QStringLiteral("NOTA DE COCINA MESA ") + Etiqueta.toUpper() + u' ' +
                  Hoy.toString(QStringLiteral("dd/MM/yy")));
    c.TextOut(3 * u, 7 * h, QString(74, u'*'));
    c.Font.Size = 14;
    int r = 10;
    for (const TLineaCocina& x : Lineas) {
        // Only the first three complements are printed, all on the line's own row. Complements 4
        // and 5 are not shown in this form.
        const QString texto = Unidades(x.Unidades) + QStringLiteral("    ") + x.Denominacion + QStringLiteral("   ") +
                              x.Complementos[0] + QStringLiteral("   ") + x.Complementos[1] + QStringLiteral("   ") +
                              x.Complementos[2];
        c.TextOut(4 * u, r * h, texto.toUpper());
        ++r;
    }
}

// A name containing TERMINAL, in any case, goes to the relay file and is flagged so the caller
// relays it afterwards. A name ending in COM1 or USB001 maps to that port, so "Caja COM1" gives
// "Com1:". An empty name gives "Lpt1:", and any other name goes trimmed to DispositivoPuerto.
TDestinoTexto DestinoTexto(const QString& Nombre) {
    TDestinoTexto d;
    if (Nombre.contains(QLatin1String("TERMINAL"), Qt::CaseInsensitive)) {
        d.Terminal = true;
        d.Destino = ImpresoraProcesos::FicheroRelevo();
        return d;
    }
    QString puerto = Nombre.trimmed();
    if (puerto.endsWith(QLatin1String("COM1"), Qt::CaseInsensitive))
        puerto = QStringLiteral("Com1:");
    else if (puerto.endsWith(QLatin1String("USB001"), Qt::CaseInsensitive))
        puerto = QStringLiteral("USB001:");
    else if (puerto.isEmpty())
        puerto = QStringLiteral("Lpt1:");
    d.Destino = ImpresoraProcesos::DispositivoPuerto(puerto);
    return d;
}

// When the exact OrdenadorCocina item is set, nothing is printed and nothing is marked. A message
// is inserted for the computer found by OrdenadorCocina, and Aviso is returned with 0 lines; a
// failure in this step gives Fallo.
TResultado ImprimeCocina(fb::Attachment& db, int Impresora, qint32 Mesa, const TEntornoCocina& Entorno) {
    try {
        const QString ordenador = ValorConfiguracion(db, QStringLiteral("OrdenadorCocina"));
        if (!ordenador.isEmpty()) {
            EnviaMensajeCocina(db, Entorno.Usuario, OrdenadorCocina(db));
            return {Resultado::Aviso, 0, {}};
        }
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Nota de cocina:" << e.what();
        return {Resultado::Fallo, 0, QString::fromUtf8(e.what())};
    }
    return ImprimeNotaCocina(db, Impresora, Mesa, Entorno);
}

TResultado ImprimeNotaCocina(fb::Attachment& db, int Impresora, qint32 Mesa, const TEntornoCocina& Entorno) {
    TResultado r;
    std::vector<TLineaCocina> lineas;
    try {
        // With no pending lines, the default result is returned and nothing is read, printed or
        // marked.
        if (CuentaPendientes(db, Impresora, Mesa) == 0) return r;
        const QString etiqueta = Etiqueta(db, Mesa);
        const QString nombre = NombreImpresora(db, Impresora);
        const TipoImpresora tipo = Tipo(ValorConfiguracion(db, QStringLiteral("TipoImpresora%1TPV").arg(Impresora)));
        const QString fuente = ValorConfiguracion(db, QStringLiteral("FuenteImpresora%1").arg(Impresora));
        const bool corte = ValorConfiguracion(db, QStringLiteral("CortePapelTPV")) == QLatin1String("Si");
        lineas = Pendientes(db, Impresora, Mesa);
        // Relaying and the paper cut happen only after the text was written. The cut also needs
        // CortePapelTPV to be exactly "Si" and a CortaPapel callback to be set.
        if (tipo == TipoImpresora::Texto) {
            const TDestinoTexto destino = DestinoTexto(nombre);
            EscribeTexto(destino.Destino, TextoNota(Entorno.Empresa, core::Reloj::ahora(), etiqueta, lineas));
            if (destino.Terminal && Entorno.EnviaTerminal) Entorno.EnviaTerminal();
            if (corte && Entorno.CortaPapel) Entorno.CortaPapel();
        } else {
            SistemaImpresoras& sistema = EntornoImpresion::instancia().Impresoras();
            // A printer name that is empty or not installed falls back to the system's current
            // printer.
            int indice = nombre.isEmpty() ? -1 : int(sistema.Impresoras().indexOf(nombre));
            if (indice < 0) indice = sistema.Actual();
            TDocumentoImpreso documento(sistema.TamanoPagina(indice));
            documento.Titulo = QStringLiteral("Nota de Cocina");
            documento.NuevaPagina();
            if (tipo == TipoImpresora::Ticket)
                DibujaTicket(documento, fuente, etiqueta, core::Reloj::hoy(), lineas);
            else
                DibujaAncha(documento, etiqueta, core::Reloj::hoy(), lineas);
            QString error;
            if (!sistema.ImprimePaginas(indice, documento, 0, -1, &error))
                throw std::runtime_error(error.toStdString());
        }
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Nota de cocina de la impresora" << Impresora << ":" << e.what();
        r.Estado = Resultado::Fallo;
        r.Error = QString::fromUtf8(e.what());
        return r;
    }
    // Printed: each line marked on its own, as the original does; a failure here leaves the
    // rest pending and is said.
    try {
        for (const TLineaCocina& l : lineas) {
            MarcaEnviada(db, l.Primario);
            // r.Lineas counts only the lines already marked, so after a failure it tells how many
            // were marked.
            ++r.Lineas;
        }
        r.Estado = Resultado::Impreso;
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Marca de nota de cocina:" << e.what();
        r.Estado = Resultado::Fallo;
        r.Error = QString::fromUtf8(e.what());
    }
    return r;
}

void EnviaMensajeCocina(fb::Attachment& db, qint32 Usuario, const QString& Ordenador) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    // The primary key comes from the GeMensaje generator. The message goes to Destino 0 and
    // carries only the origin user and the computer name.
    s.setSql(
        QStringList{QStringLiteral("Insert Into Mensajes( Primario, Origen, Destino, NemoTecnico, Leido, NombreOrigen, "
                                   "NombreDestino, Mensaje, Ordenador )"),
                    QStringLiteral(
                        "            Values( Gen_Id( GeMensaje, 1 ), :InOrigen, :InDestino, :InNemoTecnico, :InLeido, "
                        ":InNombreOrigen, :InNombreDestino, :InMensaje, :InOrdenador )")});
    s.param(QStringLiteral("InOrigen")).setInteger(Usuario);
    s.param(QStringLiteral("InDestino")).setInteger(0);
    s.param(QStringLiteral("InNemoTecnico")).setString(QString());
    // Leido is a time stamp: an empty text of the original is no time at all.
    s.param(QStringLiteral("InLeido")).setNull();
    s.param(QStringLiteral("InNombreOrigen")).setString(QString());
    s.param(QStringLiteral("InNombreDestino")).setString(QString());
    s.param(QStringLiteral("InMensaje")).setNull();
    s.param(QStringLiteral("InOrdenador")).setString(Ordenador);
    s.execQuery();
    g.commit();
}

void Desmarca(fb::Attachment& db, const ClientesFinTicket::TFilasTicket& Filas) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("update Tickets set Cocina = 'No'")};
    // FiltraFilas appends the where clause and ParametrosFilas binds its parameters, so both must
    // get the same Filas. Setting Cocina to 'No' makes the lines pending again for the next note.
    FiltraFilas(sql, Filas);
    s.setSql(sql);
    ParametrosFilas(s, Filas);
    s.execQuery();
    g.commit();
}

std::vector<TLineaCocina> LineasTicket(fb::Attachment& db, const ClientesFinTicket::TFilasTicket& Filas) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    QStringList sql{QStringLiteral("select * from Tickets")};
    FiltraFilas(sql, Filas);
    sql << QStringLiteral(" order by Primario");
    s.setSql(sql);
    ParametrosFilas(s, Filas);
    std::vector<TLineaCocina> r;
    for (s.execQuery(); !s.eof(); s.next()) r.push_back(Linea(s));
    return r;
}

void GrabaComplementos(fb::Attachment& db, double Primario, const std::array<QString, 5>& c) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update Tickets set Complemento1 = :InC1, Complemento2 = :InC2,"),
                         QStringLiteral("       Complemento3 = :InC3, Complemento4 = :InC4, Complemento5 = :InC5"),
                         QStringLiteral(" where Primario = :InPrimario")});
    // Each complement is cut to 30 characters before it is stored.
    for (int k = 0; k < 5; ++k) s.param(QStringLiteral("InC%1").arg(k + 1)).setString(c[size_t(k)].left(30));
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    g.commit();
}

}  // namespace ImpresionCocina
