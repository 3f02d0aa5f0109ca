import { useCallback, useEffect, useRef, useState, type RefObject } from 'react';
import type { NoticeKind } from '../chrome/noticeKind';
import type { HexColor } from '../core/document/color';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { shell } from '../shell';
import { messageText } from '../shell/messageText';
import { colorTools, colorToolToReturnTo } from './colorToolReturn';

export interface ColorTools {
  /** An eyedropper's pick: the colour becomes the foreground and the last colour tool comes back. */
  pickColor(hex: HexColor): void;
  /** After the palette panel set a drawing colour: back to the last colour tool, when the user asked for it. */
  returnToColorTool(): void;
  /** Picks a colour anywhere on the screen, or says why the window cannot. */
  screenEyedropper(): void;
  /** The screen can be sampled here, so the stage's margin offers it to the eyedropper. */
  screenSampling: boolean;
}

export interface ColorToolsInput {
  switchTool: (tool: string) => void;
  /** Whether a tool key holds the current tool, as the keys last reported. */
  springHeld: RefObject<boolean>;
  /** The setting that returns to the colour tool after a palette pick. */
  returnEnabled: boolean;
  showNotice: (message: string, kind?: NoticeKind) => void;
  text: UiTextTable;
}

/** The web view's own eyedropper, where it has one. */
interface EyeDropperApi {
  open(): Promise<{ sRGBHex: string }>;
}
type EyeDropperWindow = Window & { EyeDropper?: new () => EyeDropperApi };

const hexPattern = /^#[0-9a-f]{6}$/;

/** How this window samples the screen: through the application, through the web view, or not at all. */
function screenSampler(): (() => Promise<string | null>) | null {
  const port = shell();
  if (port.kind !== 'browser') {
    return async () => {
      const answer = await port.invoke('sample_screen_color');
      return typeof answer === 'string' ? answer : null;
    };
  }
  const EyeDropper = typeof window === 'undefined' ? undefined : (window as EyeDropperWindow).EyeDropper;
  if (!EyeDropper) return null;
  return async () => {
    try {
      return (await new EyeDropper().open()).sRGBHex;
    } catch (failure) {
      // Closing the web view's eyedropper is a cancellation, not a failure.
      if (failure instanceof DOMException && failure.name === 'AbortError') return null;
      throw failure;
    }
  };
}

/**
 * The colour tools of the window: which painting tool was used last, the eyedroppers' picks that
 * hand back to it, the return to it after a palette pick, and the screen eyedropper.
 */
export function useColorTools(editor: EditorApi, input: ColorToolsInput): ColorTools {
  const latest = useRef(input);
  useEffect(() => {
    latest.current = input;
  });
  const lastColorTool = useRef('pen');
  const tool = editor.currentTool;
  useEffect(() => {
    if (colorTools.has(tool)) lastColorTool.current = tool;
  }, [tool]);
  // The way of sampling is found once: the shell and the web view do not change while the window lives.
  const [sampler] = useState(screenSampler);

  const pickColor = useCallback(
    (hex: HexColor) => {
      editor.setCurrentColor(hex);
      if (!latest.current.springHeld.current) editor.setCurrentTool(lastColorTool.current);
    },
    [editor],
  );

  const returnToColorTool = useCallback(() => {
    const { returnEnabled, springHeld, switchTool } = latest.current;
    const target = colorToolToReturnTo({
      enabled: returnEnabled,
      currentTool: editor.currentTool,
      lastColorTool: lastColorTool.current,
      floating: editor.floating !== null,
      springHeld: springHeld.current,
    });
    if (target !== null) switchTool(target);
  }, [editor]);

  const screenEyedropper = useCallback(() => {
    const sample = sampler;
    const { showNotice, text } = latest.current;
    if (!sample) {
      showNotice(text['notice.screenSampleUnavailable'], 'error');
      return;
    }
    sample().then(
      (answer) => {
        const hex = answer?.toLowerCase() ?? null;
        if (hex !== null && hexPattern.test(hex)) pickColor(hex);
      },
      (failure: unknown) => latest.current.showNotice(latest.current.text['notice.screenSampleFailed'](messageText(failure)), 'error'),
    );
  }, [pickColor, sampler]);

  return { pickColor, returnToColorTool, screenEyedropper, screenSampling: sampler !== null };
}
