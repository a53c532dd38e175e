/* The content pack archive, included whole into the read-only data of the
   program. The resource store mounts the bytes between the two labels. */
    .section .rodata.pelmora_pack, "a"
    .global pelmora_pack_begin
    .global pelmora_pack_end
    .balign 16
pelmora_pack_begin:
    .incbin PELMORA_PACK_ARCHIVE
pelmora_pack_end:
    .byte 0

/* No executable stack is needed. */
    .section .note.GNU-stack, "", @progbits
