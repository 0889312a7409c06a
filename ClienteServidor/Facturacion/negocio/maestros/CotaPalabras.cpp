#include "ClienteServidor/Facturacion/negocio/maestros/CotaPalabras.h"

#include <QRegularExpression>
#include <algorithm>
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

namespace {

// The words a text may lie in: enough runs to find a page early, few enough to read little.
constexpr int kPalabras = 16;
constexpr int kLargo = 50;   // the words' and names' length
constexpr int kCodigo = 20;  // the codes' length: the search gives them the text cut to it

// The longest blank-separated piece: a name holding the text holds it inside one of its words.
QString Trozo(const QString& texto) {
    QString mejor;
    for (const QString& t : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (t.size() > mejor.size()) mejor = t;
    return mejor;
}

TPaginador::CotaSondeo Cota(fb::Attachment& db, const QString& texto, int registros, bool soloNombresYCodigos,
                            const fb::Value* desde) {
    const QString trozo = Trozo(texto);
    if (trozo.isEmpty() || registros < 1) return {};
    fb::TransactionGuard tr(db, negocio::kSoloLectura);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(QStringLiteral("select first %1 Palabra from PalabrasNombres where Palabra containing :InTrozo")
                 .arg(kPalabras + 1));
    s.param(QStringLiteral("InTrozo")).setString(trozo.left(kLargo));
    QStringList palabras;
    for (s.execQuery(); !s.eof(); s.next()) palabras << s.field(0).asString();
    s.close();
    // Every word holding the text read: no name holds it but theirs.
    const bool todas = palabras.size() <= kPalabras;
    if (!todas) palabras = palabras.mid(0, kPalabras);
    if (palabras.isEmpty()) return {};
    bool sinCodigos = false;
    if (soloNombresYCodigos && !desde && todas) {
        s.setSql(QStringLiteral("select Puede from PrTextoEnCodigos( :InTexto )"));
        s.param(QStringLiteral("InTexto")).setString(texto.left(kCodigo));
        s.execQuery();
        sinCodigos = !s.eof() && s.field(0).asInteger() == 0;
        s.close();
    }

    // Each word's names in order from its index; their union sorted by the engine, as the page is.
    // Twice a page: a hidden or obsolete article among them must not leave the page short of the
    // bound (the probe stops at a page anyway, a looser bound costs it nothing).
    const int leidos = 2 * registros;
    const bool entero = trozo.size() == texto.size();
    QStringList l;
    for (int i = 0; i < palabras.size(); ++i) {
        if (i) l << QStringLiteral("union");
        l << QStringLiteral("select Nombre from ( select first %1 Nombre from PalabrasArticulos").arg(leidos)
          << QStringLiteral("  where Palabra = :InPalabra%1").arg(i);
        if (desde) l << QStringLiteral("    and Nombre > :InDesde");
        // A text of several words: the names must hold it whole, not only its longest piece.
        if (!entero) l << QStringLiteral("    and Nombre collate ES_ES_CI_AI containing :InTexto");
        l << QStringLiteral("  group by Nombre order by Nombre )");
    }
    l << QStringLiteral("order by 1");
    s.setSql(l);
    for (int i = 0; i < palabras.size(); ++i) s.param(QStringLiteral("InPalabra%1").arg(i)).setString(palabras[i]);
    if (desde) s.param(QStringLiteral("InDesde")).setValue(*desde);
    if (!entero) s.param(QStringLiteral("InTexto")).setString(texto.left(kLargo));
    TPaginador::CotaSondeo cota;
    fb::Value ultimo;
    int n = 0;
    for (s.execQuery(); !s.eof() && n < leidos; s.next()) {
        if (n == 0 && sinCodigos) cota.desde = s.field(0);
        ultimo = s.field(0);
        ++n;
    }
    if (n >= registros) cota.hasta = ultimo;
    s.close();
    tr.rollback();
    return cota;
}

}  // namespace

CotaPaginador CotaPalabrasArticulos(fb::Attachment& db, const QString& texto, int registros, bool soloNombresYCodigos) {
    return [&db, texto, registros, soloNombresYCodigos](const fb::Value* desde) {
        return Cota(db, texto, registros, soloNombresYCodigos, desde);
    };
}

CotaPaginador CotaParaSentencia(fb::Attachment& db, const SentenciaSQL& sentencia, int registros) {
    static const QRegularExpression desde(QStringLiteral("^\\s*from\\s+VArticulos\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orden(QStringLiteral("^\\s*order\\s+by\\s+Denominacion\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList& l = sentencia.Lineas;
    if (l.isEmpty() || !orden.match(l.last()).hasMatch()) return {};
    if (std::none_of(l.begin(), l.end(), [](const QString& x) { return desde.match(x).hasMatch(); })) return {};
    const bool contiene = std::any_of(l.begin(), l.end(), [](const QString& x) {
        return x.contains(QLatin1String("Denominacion collate ES_ES_CI_AI Containing :InDenominacion"),
                          Qt::CaseInsensitive);
    });
    if (!contiene) return {};
    const fb::Value v = sentencia.ValorParametro(QStringLiteral("InDenominacion"));
    const QString texto = v.isNull() ? QString() : v.asString();
    if (texto.trimmed().isEmpty()) return {};
    // The name or one of these codes holding the same text, nothing else; every other line only
    // narrows (the period, the kind, visible and not obsolete).
    static const QStringList kCodigos{QStringLiteral("CodigoArticulos containing :InArticulo"),
                                      QStringLiteral("Barras containing :InBarras"),
                                      QStringLiteral("Barras1 containing :InBarras1"),
                                      QStringLiteral("Barras2 containing :InBarras2")};
    int alternativas = 0;
    bool otras = false;
    for (const QString& x : l) {
        const bool nombre = x.contains(QLatin1String("Denominacion collate ES_ES_CI_AI Containing :InDenominacion"),
                                       Qt::CaseInsensitive);
        const bool codigo = std::any_of(kCodigos.begin(), kCodigos.end(),
                                        [&x](const QString& c) { return x.contains(c, Qt::CaseInsensitive); });
        if (nombre || codigo)
            ++alternativas;
        else if (x.contains(QLatin1String(" or "), Qt::CaseInsensitive) ||
                 x.contains(QLatin1String("containing"), Qt::CaseInsensitive))
            otras = true;
    }
    bool mismoTexto = true;
    for (const char* p : {"InArticulo", "InBarras", "InBarras1", "InBarras2"}) {
        const fb::Value c = sentencia.ValorParametro(QString::fromLatin1(p));
        mismoTexto = mismoTexto && !c.isNull() && c.asString() == texto.left(kCodigo);
    }
    return CotaPalabrasArticulos(db, texto, registros, alternativas == 5 && !otras && mismoTexto);
}

}  // namespace negocio
