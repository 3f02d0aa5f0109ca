import { useCallback, useMemo, useState } from 'react';
import { getBitmapFont } from '../core/raster/bitmapFontCache';
import { layoutBitmapText } from '../core/raster/bitmapTextLayout';
import { defaultTextToolOptions, type TextToolOptions } from '../panels/toolOptionsSource';
import type { TextPreview } from '../stage/paintTextPreview';

/** The characters of a text that a font has no glyph for, each once, in order. */
export function charactersMissingFrom(text: string, fontId: string): string[] {
  const font = getBitmapFont(fontId);
  if (!font || text === '') return [];
  return layoutBitmapText(text, font, { clip: { x: 0, y: 0, w: 0, h: 0 } }).missing;
}

/**
 * The text as it would be stamped, relative to its top-left: the chosen font, scale, spacing and
 * line height, with boxes for missing characters. Only what can land on a canvas of the given size
 * is laid out, so a long text costs what the canvas shows. Null for an empty text or unknown font.
 */
export function textStampPreview(options: TextToolOptions, canvas: { width: number; height: number }): TextPreview | null {
  const font = getBitmapFont(options.font);
  if (!font || options.text === '') return null;
  const { points, height } = layoutBitmapText(options.text, font, {
    scale: options.scale,
    letterSpacing: options.letterSpacing,
    lineHeight: options.lineHeight ?? undefined,
    tofu: true,
    clip: { x: 0, y: 0, w: canvas.width, h: canvas.height },
  });
  return { points, height };
}

/**
 * The text tool's options for the window's lifetime, what of the text the font cannot show, and
 * the preview the stage draws under the pointer while the text tool is current.
 */
export function useTextToolOptions(
  tool: string,
  canvas: { width: number; height: number },
): {
  textOptions: TextToolOptions;
  changeTextOptions: (patch: Partial<TextToolOptions>) => void;
  missingCharacters: string[];
  textPreview: TextPreview | null;
} {
  const [textOptions, setTextOptions] = useState(defaultTextToolOptions);
  const changeTextOptions = useCallback((patch: Partial<TextToolOptions>) => {
    setTextOptions((options) => ({ ...options, ...patch }));
  }, []);
  const missingCharacters = useMemo(
    () => charactersMissingFrom(textOptions.text, textOptions.font),
    [textOptions.text, textOptions.font],
  );
  const { width, height } = canvas;
  const textPreview = useMemo(
    () => (tool === 'text' ? textStampPreview(textOptions, { width, height }) : null),
    [tool, textOptions, width, height],
  );
  return { textOptions, changeTextOptions, missingCharacters, textPreview };
}
