/*
 * Maps an error code to a short phrase by its numeric value alone. The value is read as an errno
 * number whatever the code's category, and any value not listed gives a generic phrase followed by
 * the number.
 */
#include "services/FileWriteError.h"

#include <cerrno>
#include <string>

#include "services/LocalLiteral.h"

namespace tvr {

Text FileWriteErrorText(std::error_code error) {
    switch (error.value()) {
        case EACCES:
        case EPERM:
            return LOCAL_TEXT("没有写入权限");
        case EROFS:
            return LOCAL_TEXT("所在的磁盘是只读的");
        case ENOSPC:
            return LOCAL_TEXT("磁盘空间不足");
        case EDQUOT:
            return LOCAL_TEXT("超出了磁盘配额");
        case EFBIG:
            return LOCAL_TEXT("文件超出了允许的大小");
        case ENOENT:
        case ENOTDIR:
            return LOCAL_TEXT("所在的文件夹不存在");
        case ELOOP:
            return LOCAL_TEXT("符号链接绕成了圈或层数太多");
        case EIO:
            return LOCAL_TEXT("磁盘读写出错");
        case ENAMETOOLONG:
            return LOCAL_TEXT("路径太长");
        default:
            return LOCAL_TEXT("系统错误，代码") + std::to_string(error.value());
    }
}

}  // namespace tvr
