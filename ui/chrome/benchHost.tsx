import type { ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { SettingsContext, type SettingsApi } from '../editor/settingsContext';
import { defaultSettings, type SettingsValues } from '../editor/settingsSchema';
import { ContextMenuProvider } from './ContextMenuProvider';

/** Default settings with some overridden, for components shown outside the window. */
function benchSettings(overrides: Partial<SettingsValues>): SettingsApi {
  return {
    settings: { ...defaultSettings(), ...overrides },
    extras: new Map(),
    setSetting: () => {},
    setExtras: () => {},
    flushSettings: async () => {},
  };
}

export interface BenchHost {
  /** Shows the node over the window (replacing what it showed before), with settings and a context menu. */
  show(node: ReactNode, settings?: Partial<SettingsValues>): void;
  unmount(): void;
}

/**
 * Test builds only: a layer over the window that shows one component with
 * props the window cannot give it yet. The element carries the attribute,
 * so tests find what it shows.
 */
export function benchHost(attribute: string, cssText: string): BenchHost {
  let mounted: { root: Root; host: HTMLElement } | null = null;
  return {
    show(node, settings = {}) {
      if (!mounted) {
        const host = document.createElement('div');
        host.setAttribute(attribute, '');
        host.style.cssText = cssText;
        document.body.append(host);
        mounted = { root: createRoot(host), host };
      }
      const { root } = mounted;
      flushSync(() =>
        root.render(
          <SettingsContext value={benchSettings(settings)}>
            <ContextMenuProvider>{node}</ContextMenuProvider>
          </SettingsContext>,
        ),
      );
    },
    unmount() {
      mounted?.root.unmount();
      mounted?.host.remove();
      mounted = null;
    },
  };
}
