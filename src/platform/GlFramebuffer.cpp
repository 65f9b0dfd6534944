/*
 * Fills the framebuffer function table from the current GLEW context, preferring the core entry
 * points and falling back to the EXT ones; load reports success only when all ten pointers are
 * set.
 */
#include "platform/GlFramebuffer.h"

bool TGlFramebufferApi::load() {
    // Cleared first, so a load in a new context does not keep the flag from an earlier one.
    ext = false;
    // GLEW exposes these entry points as function pointers, which are null when the driver lacks
    // them.
    if (glGenFramebuffers) {
        genFramebuffers = glGenFramebuffers;
        deleteFramebuffers = glDeleteFramebuffers;
        bindFramebuffer = glBindFramebuffer;
        framebufferTexture2D = glFramebufferTexture2D;
        genRenderbuffers = glGenRenderbuffers;
        deleteRenderbuffers = glDeleteRenderbuffers;
        bindRenderbuffer = glBindRenderbuffer;
        renderbufferStorage = glRenderbufferStorage;
        framebufferRenderbuffer = glFramebufferRenderbuffer;
        checkFramebufferStatus = glCheckFramebufferStatus;
    } else if (glGenFramebuffersEXT) {
        ext = true;
        genFramebuffers = glGenFramebuffersEXT;
        deleteFramebuffers = glDeleteFramebuffersEXT;
        bindFramebuffer = glBindFramebufferEXT;
        framebufferTexture2D = glFramebufferTexture2DEXT;
        genRenderbuffers = glGenRenderbuffersEXT;
        deleteRenderbuffers = glDeleteRenderbuffersEXT;
        bindRenderbuffer = glBindRenderbufferEXT;
        renderbufferStorage = glRenderbufferStorageEXT;
        framebufferRenderbuffer = glFramebufferRenderbufferEXT;
        checkFramebufferStatus = glCheckFramebufferStatusEXT;
    }
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
           genRenderbuffers && deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
           framebufferRenderbuffer && checkFramebufferStatus;
}
