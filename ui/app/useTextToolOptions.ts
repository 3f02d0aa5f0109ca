import { useCallback, useMemo, useState } from 'react';
import { getBitmapFont } from '../core/raster/bitmapFontCache';
import { layoutBitmapText } from '../core/raster/bitmapTextLayout';
import { defaultTextToolOptions, type TextToolOptions } from '../panels/toolOptionsSource';

/** The characters of a text that a font has no glyph for, each once, in order. */
export function charactersMissingFrom(text: string, fontId: string): string[] {
  const font = getBitmapFont(fontId);
  if (!font || text === '') return [];
  return layoutBitmapText(text, font, { clip: { x: 0, y: 0, w: 0, h: 0 } }).missing;
}

/** The text tool's options for the window's lifetime, and what of the text the font cannot show. */
export function useTextToolOptions(): {
  textOptions: TextToolOptions;
  changeTextOptions: (patch: Partial<TextToolOptions>) => void;
  missingCharacters: string[];
} {
  const [textOptions, setTextOptions] = useState(defaultTextToolOptions);
  const changeTextOptions = useCallback((patch: Partial<TextToolOptions>) => {
    setTextOptions((options) => ({ ...options, ...patch }));
  }, []);
  const missingCharacters = useMemo(
    () => charactersMissingFrom(textOptions.text, textOptions.font),
    [textOptions.text, textOptions.font],
  );
  return { textOptions, changeTextOptions, missingCharacters };
}
