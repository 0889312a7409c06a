/*
 * Writes matrix-printer output a line at a time, either straight into a file or into a buffer that
 * Cierra hands to the printer system as one raw job. Abre must come first, and lines written while
 * the channel is closed are dropped. The first write failure is kept in error_ for Cierra to
 * report.
 */
#include "IBObjetos/print/CanalMatricial.h"

#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/PaginasCodigosRaw.h"

CanalMatricial::~CanalMatricial() {
    // A destructor cannot return the failure, so an unclosed channel that fails to send is only
    // logged.
    if (abierto_ && !Cierra()) qCWarning(lcPrint) << "Canal matricial" << destino_ << error_;
}

bool CanalMatricial::Abre(Tipo tipo, const QString& destino) {
    tipo_ = tipo;
    destino_ = destino;
    datos_.clear();
    error_.clear();
    // The printer's code page is looked up only for ports with PaginaCodigos on, the one case in
    // which EscribeLinea uses it.
    if (tipo == Tipo::Puerto && PaginaCodigos) pagina_ = core::ImpresoraRaw::paginaCodigos(destino);
    if (tipo == Tipo::Fichero) {
        fichero_.setFileName(destino);
        // One retry, as a port or file that was busy a moment ago often is free now.
        if (!fichero_.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            !fichero_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error_ = fichero_.errorString();
            return false;
        }
    }
    abierto_ = true;
    return true;
}

void CanalMatricial::EscribeLinea(const QString& linea) {
    if (!abierto_) return;
    QByteArray bytes = PaginaCodigos && tipo_ == Tipo::Puerto ? core::PaginasCodigosRaw::codifica(linea, pagina_)
                                                              : linea.toLatin1();
    bytes.append("\r\n");
    if (tipo_ == Tipo::Fichero) {
        if (fichero_.write(bytes) != bytes.size() && error_.isEmpty()) error_ = fichero_.errorString();
    } else {
        datos_.append(bytes);
    }
}

bool CanalMatricial::Cierra() {
    if (!abierto_) return error_.isEmpty();
    // Cleared before sending, so the destructor does not send a failed job again.
    abierto_ = false;
    if (tipo_ == Tipo::Fichero) {
        fichero_.close();
        return error_.isEmpty();
    }
    QString error;
    if (!EntornoImp().Impresoras().EnviaRaw(destino_, datos_, &error)) {
        error_ = error;
        return false;
    }
    return true;
}
