import type { HexColor } from '../core/document/color';
import { invoke, shell } from '../shell';

/** The web view's own screen colour picker, where it has one. */
interface EyeDropperApi {
  open(): Promise<{ sRGBHex: string }>;
}

const hexColor = /^#[0-9a-f]{6}$/i;

/**
 * A colour picked anywhere on the screen: the host's sampler inside the application, the web
 * view's eyedropper in a plain browser. Null when the user cancelled, when no sampler exists, or
 * when sampling failed (failures are not the user's business).
 */
export async function sampleScreenColor(): Promise<HexColor | null> {
  try {
    if (shell().kind !== 'browser') {
      const answer = await invoke('sample_screen_color');
      return typeof answer === 'string' && hexColor.test(answer) ? answer.toLowerCase() : null;
    }
    const Picker = (window as unknown as { EyeDropper?: new () => EyeDropperApi }).EyeDropper;
    if (!Picker) return null;
    const { sRGBHex } = await new Picker().open();
    return hexColor.test(sRGBHex) ? sRGBHex.toLowerCase() : null;
  } catch {
    return null;
  }
}
