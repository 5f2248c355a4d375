/* The FreeType modules in the browser build: the game's fonts are OpenType with CFF outlines
 * (sfnt tables, the CFF driver and its PostScript helpers, with its own hinter) drawn with the
 * smooth renderer. Every other driver, the autofitter and the other renderers would only add to
 * the download. tools/build-web-deps.sh compiles FreeType with this list. */
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
/* EOF */
