/*
 * Turns each CipherError into the user's message in the local code page; None has no message.
 */
#include "tools/cipher/CipherOutcome.h"

#include "services/LocalLiteral.h"

namespace tvr {

Text CipherErrorMessage(CipherError error, std::string_view algorithmName) {
    switch (error) {
        case CipherError::None:
            return {};
        case CipherError::EmptyPassword:
            return LOCAL_TEXT("请输入加密解密的密码！");
        case CipherError::UnknownAlgorithm:
            return LOCAL_TEXT("不支持所选的加密算法！");
        case CipherError::NotCipherText:
            return LOCAL_TEXT("解密失败：这不是完整的密文，请检查是否复制完整！");
        case CipherError::UnsupportedVersion:
            return LOCAL_TEXT("解密失败：不支持这个版本的密文！");
        case CipherError::AlgorithmMismatch:
            // The algorithm name is spliced between two literal pieces, so it appears in the
            // middle of the message.
            return LOCAL_TEXT("解密失败：这段密文是用") + Text(algorithmName) +
                   LOCAL_TEXT("加密的，请选择该算法后再解密！");
        case CipherError::WrongPasswordOrChanged:
            return LOCAL_TEXT("解密失败：密码错误或密文已被修改！");
        case CipherError::TooManyIterations:
            return LOCAL_TEXT(
                "解密失败：这段密文要求的密码运算次数远超本程序加密时所用的次数，"
                "可能是伪造的密文，已拒绝解密！");
        case CipherError::Stopped:
            return LOCAL_TEXT("已停止。");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty message.
    return {};
}

}  // namespace tvr
