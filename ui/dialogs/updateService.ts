import { fieldsOf } from '../core/raster/uncheckedFields';
import { invoke, shell } from '../shell';

/** A newer version the updater offers. */
export interface AvailableUpdate {
  version: string;
  body: string;
}

/** What the updater reports while it downloads: the size when it starts (if known), then each chunk. */
export type DownloadEvent = { event: 'Started'; contentLength?: number } | { event: 'Progress'; chunkLength: number };

/**
 * Follows a download's events: the percentage received once the size is known, else null (a
 * server that sends no length shows no percentage until the download completes).
 */
export function downloadProgress(): (event: DownloadEvent) => number | null {
  let total = 0;
  let received = 0;
  return (event) => {
    if (event.event === 'Started') total = event.contentLength ?? 0;
    else received += event.chunkLength;
    return total > 0 ? Math.round((received / total) * 100) : null;
  };
}

/** The shell's updater and restart, as the update dialog uses them. */
export interface UpdateService {
  /** Whether the page runs inside the application, where an updater exists at all. */
  available: boolean;
  check(): Promise<AvailableUpdate | null>;
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>;
  restart(): Promise<void>;
}

/** The text the host's updater refuses with when the build carries no update feed. */
export const noUpdateFeedText = 'no update feed is configured for this build';

export function isNoFeedRefusal(error: unknown): boolean {
  return String(error).includes(noUpdateFeedText);
}

function updateOf(answer: unknown): AvailableUpdate | null {
  if (answer === null || answer === undefined) return null;
  const { version, body } = fieldsOf(answer);
  if (typeof version !== 'string') return null;
  return { version, body: typeof body === 'string' ? body : '' };
}

export function shellUpdateService(): UpdateService {
  return {
    available: shell().kind !== 'browser',
    check: async () => updateOf(await invoke('plugin:updater|check')),
    downloadAndInstall: async () => {
      await invoke('plugin:updater|download_and_install');
    },
    restart: async () => {
      await invoke('plugin:process|restart');
    },
  };
}
