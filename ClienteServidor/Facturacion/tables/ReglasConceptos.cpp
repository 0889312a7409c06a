/*
 * Keeps the journal-concept card's rules. The static part turns the bank-class check list into a
 * stored string of '0' and '1' characters, and back again. The instance part reads Conceptos
 * through TDMConta to find the highest named code and whether a code is taken. SalidaCodigo and
 * Valida both depend on Existe. Existe counts a concept as existing when SacaNombreConcepto gives
 * a non-empty name.
 */
#include "ClienteServidor/Facturacion/tables/ReglasConceptos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QStringList& ReglasConceptos::CodigosBancarios() {
    // Item 0 is blank. That makes twenty items, so every stored string built by Banderas has
    // twenty characters.
    static const QStringList items{QString(),
                                   QStringLiteral("01 Talones - Reintegros"),
                                   QStringLiteral("02 Abonarés - Entregas - Ingresos"),
                                   QStringLiteral("03 Domiciliados - Recibos - Letras - Pagos por su cta."),
                                   QStringLiteral("04 Giros - Transferencias - Traspasos - Cheques"),
                                   QStringLiteral("05 Amortizaciones Prestamos, Créditos"),
                                   QStringLiteral("06 Remesa Efectos"),
                                   QStringLiteral("07 Suscripciones - Div. Pasivos Canjes"),
                                   QStringLiteral("08 Div. Cupones - Prima Junta - Amortizaciones"),
                                   QStringLiteral("09 Operaciones de Bolsa y/o Compras / Valores Efectos"),
                                   QStringLiteral("10 Cheques Gasolina"),
                                   QStringLiteral("11 Cajero Automático"),
                                   QStringLiteral("12 Tarjetas Crédito - Tarjetas Débito"),
                                   QStringLiteral("13 Operaciones Extranjero"),
                                   QStringLiteral("14 Devoluciones e Impagados"),
                                   QStringLiteral("15 Nóminas - Seguros Sociales"),
                                   QStringLiteral("16 Timbres - Corretaje - Póliza"),
                                   QStringLiteral("17 Intereses Comisiones"),
                                   QStringLiteral("18 Anulaciones - Correcciones"),
                                   QStringLiteral("19 Varios")};
    return items;
}

QVector<bool> ReglasConceptos::LeeBanderas(const QString& denBancario) {
    QVector<bool> marcas(CodigosBancarios().size(), false);
    // Reads only as far as the shorter of the list and the string. Any character other than '1'
    // leaves its item unticked, and characters past the twentieth are ignored. For example, "0110"
    // ticks items 1 and 2 only.
    for (int k = 0; k < marcas.size() && k < denBancario.size(); ++k) marcas[k] = denBancario.at(k) == u'1';
    return marcas;
}

QString ReglasConceptos::Banderas(const QVector<bool>& marcas) {
    QString s;
    // Writes one character for each list item and pads missing flags with '0'. For example,
    // {false, true} gives "01" followed by eighteen '0' characters.
    for (int k = 0; k < CodigosBancarios().size(); ++k)
        s += k < marcas.size() && marcas.at(k) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString ReglasConceptos::TextoFallo(Fallo fallo) {
    switch (fallo) {
        // A missing code and a taken code share the same message.
        case Fallo::Codigo:
        case Fallo::Existe: return QStringLiteral("Código InCorrecto ...");
        case Fallo::Nombre: return QStringLiteral("Denominación InCorrecta ...");
        case Fallo::Ninguno: break;
    }
    return {};
}

ReglasConceptos::ReglasConceptos(TDMConta& conta) : conta_(conta) {}

qint32 ReglasConceptos::SiguienteConcepto() {
    // The plain aggregate: an ordering line on it is refused by the server.
    TIBDataGet& d = conta_.FConceptos;
    // Uses the data module's internal statement and that statement's transaction, after PreparaSQL
    // has readied it.
    fb::Statement& s = d.IBSQLInterno;
    d.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(QStringList{QStringLiteral("Select Max( CodigoConceptos ) as Concepto From Conceptos"),
                         QStringLiteral("where Denominacion is not null")});
    s.execQuery();
    // Max over no named concept gives one null row. Both that case and a missing row give 0.
    const qint32 maximo = s.eof() || s.field(0).isNull() ? 0 : static_cast<qint32>(s.field(0).asInt64());
    // The read is committed as soon as the value has been taken.
    lectura.commit();
    return maximo;
}

bool ReglasConceptos::Existe(qint32 codigo) { return !conta_.SacaNombreConcepto(codigo).isEmpty(); }

std::optional<QString> ReglasConceptos::SalidaCodigo(const QString& texto) {
    // A blank code proposes the highest code plus one. For example, a highest code of 41 gives
    // "42", and no concepts give "1".
    if (texto.trimmed().isEmpty()) return QString::number(SiguienteConcepto() + 1);
    // The text is converted to an integer before the lookup.
    if (Existe(TIBFunciones::TextoToEntero(texto))) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Concepto ya Existe ..."));
        return std::nullopt;
    }
    return texto;
}

ReglasConceptos::Fallo ReglasConceptos::Valida(const QString& codigo, const QString& nombre, bool alta) {
    if (codigo.trimmed().isEmpty()) return Fallo::Codigo;
    if (nombre.trimmed().isEmpty()) return Fallo::Nombre;
    // The taken-code check runs only for a new concept, so editing a concept does not fail on its
    // own code.
    if (alta && Existe(TIBFunciones::TextoToEntero(codigo))) return Fallo::Existe;
    return Fallo::Ninguno;
}
