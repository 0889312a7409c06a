#include "IBObjetos/core/TFunciones2011.h"

#include "IBObjetos/core/Cifrado.h"
#include "IBObjetos/core/ClienteWeb.h"
#include "IBObjetos/core/RegistroCore.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <stdexcept>

// The digit 0 is there twice, so it comes out twice as often.
const QString TFunciones2011::kAlfabetoAleatorio = QStringLiteral("01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");

bool TFunciones2011::EsFecha(const QString& fecha) {
    QString f = fecha;
    f.replace('-', '0');
    return FuncionesFechas::EsFecha(f);
}

QString TFunciones2011::SacaValor(const QString& texto, qint16 item, QChar separador) {
    const QChar sep = separador.unicode() == 0 ? QChar('|') : separador;
    const QString t = texto.trimmed();
    QString guardado = t;
    if (item > 1) {
        // The walk reads the first character twice (steps 0 and 1) and never the last one; a
        // separator found at step i keeps the text from index i on.
        int cuenta = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[std::max<qsizetype>(i, 1) - 1] == sep && ++cuenta == item - 1) {
                guardado = t.mid(i);
                break;
            }
        }
    }
    const qsizetype siguiente = guardado.indexOf(sep);
    return siguiente < 0 ? guardado : guardado.left(siguiente);
}

QString TFunciones2011::FechaLarga(const QString& fecha) {
    const QString mes = FuncionesFechas::NombreMes(fecha.mid(3, 2).toInt()).toLower();
    return fecha.left(2) + " " + mes + " de " + "20" + fecha.right(2);
}

QString TFunciones2011::PalabraAleatoria(int largo) {
    QString palabra;
    for (int i = 0; i < largo; ++i)
        palabra += kAlfabetoAleatorio[QRandomGenerator::global()->bounded(int(kAlfabetoAleatorio.size()))];
    return palabra;
}

QString TFunciones2011::URLEncode(const QString& texto) { return core::ClienteWeb::codifica(texto); }

QString TFunciones2011::URLDecode(const QString& texto) { return core::ClienteWeb::decodifica(texto); }

bool TFunciones2011::Get(const QString& url, QIODevice& destino) {
    try {
        return core::ClienteWeb::descarga(url, destino);
    } catch (const std::exception& e) {
        // False is the caller's answer that nothing came; the reason goes to the log.
        qCWarning(lcCore, "No se pudo descargar %s: %s", qUtf8Printable(url), e.what());
        return false;
    }
}

bool TFunciones2011::Post(const QString& servidor, const QString& ruta, int puerto, const QString& cuerpo,
                          QIODevice& destino) {
    try {
        return core::ClienteWeb::envia(core::ClienteWeb::urlPost(servidor, ruta, puerto), cuerpo.toLatin1(), destino);
    } catch (const std::exception& e) {
        // As for Get: false tells the caller, the log says why.
        qCWarning(lcCore, "No se pudo enviar a %s%s: %s", qUtf8Printable(servidor), qUtf8Printable(ruta), e.what());
        return false;
    }
}

QString TFunciones2011::Cifra(const QString& texto) { return core::Cifrado::sustituye(texto); }
QString TFunciones2011::DesCifra(const QString& texto) { return core::Cifrado::restituye(texto); }
QString TFunciones2011::Comprime(const QString& texto) { return core::Cifrado::comprime(texto); }
QString TFunciones2011::DesComprime(const QString& texto) { return core::Cifrado::descomprime(texto); }

QString TFunciones2011::ficheroMapa() { return MisCompartidos() + "Mapa.Map"; }

QString TFunciones2011::GeneraMapa() {
    // The asterisk is listed twice, as it always was; the set keeps it once.
    const QString lista = QString::fromUtf8(
        " 0123456789abcdefghijklmnopqrstuvxyzñABCDEFGHIJKLMNOPQRSTUVXYZÑÁÉÍÓÚáéíóú"
        "*-_.,<>;:{}Ç[]^¡¿?!\"·$%&/()=|\\ºª@#€¨*");
    QString conjunto;
    for (const QChar c : lista)
        if (!conjunto.contains(c)) conjunto += c;
    // Codes are those of the Windows code page the alphabets were made for: 128 is the euro.
    const auto caracter = [](int codigo) { return codigo == 128 ? QChar(0x20AC) : QChar(char16_t(codigo)); };
    QList<int> guardados;
    const qsizetype objetivo = conjunto.size() - 1;
    while (guardados.size() < objetivo) {
        const int codigo = QRandomGenerator::global()->bounded(255);
        if (conjunto.contains(caracter(codigo)) && !guardados.contains(codigo)) guardados << codigo;
    }
    QSaveFile mapa(ficheroMapa());
    if (!mapa.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error(("No se puede crear " + ficheroMapa()).toStdString());
    for (qsizetype i = 0; i < guardados.size(); ++i)
        mapa.write(QStringLiteral("MapaB[%1] := %2;\n").arg(i).arg(guardados[i]).toLatin1());
    if (!mapa.commit()) throw std::runtime_error(("No se puede crear " + ficheroMapa()).toStdString());
    return {};
}
