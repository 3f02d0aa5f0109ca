import { useCallback, useEffect, useReducer, useRef, useState } from 'react';
import { useUiText } from '../editor/uiLanguage';
import { appVersion } from '../io/appVersion';
import type { AgentBackend } from './agentBackend';
import {
  markExited,
  markFailed,
  markStarted,
  markStopped,
  newAgentConversation,
  withNotice,
  withUserMessage,
  type AgentConversation,
} from './agentConversation';
import { readAgentOutputLine } from './agentOutputLine';
import {
  availabilityOf,
  claudeStatusOf,
  codexStatusOf,
  pathOverride,
  type AgentAvailability,
  type AgentEngine,
} from './agentStatus';
import { AgentStopGuard } from './agentStopGuard';
import { emptyAgentTables, tabIdsIn, withEntry, withoutEntry, withoutTab, type AgentTables } from './agentTables';
import { chooseAgentBackend } from './chooseAgentBackend';
import { ClaudeConversation } from './claudeConversation';
import { claudeUserLine } from './claudeUserLine';
import { CodexClientTable } from './codexClientTable';
import type { CodexModelInfo } from './codexModelInfo';
import type { ImageAttachment } from './imageAttachment';

export interface AgentInput {
  readonly enabled: boolean;
  readonly cliPath: string;
  readonly codexPath: string;
  readonly activeTabId: string;
  readonly tabIds: readonly string[];
}

export interface AgentApi {
  readonly availability: AgentAvailability;
  readonly engines: { readonly claude: AgentAvailability; readonly codex: AgentAvailability };
  readonly engine: AgentEngine;
  readonly setEngine: (engine: AgentEngine) => void;
  readonly engineLocked: boolean;
  readonly model: string;
  readonly setModel: (model: string) => void;
  readonly effort: string;
  readonly setEffort: (effort: string) => void;
  readonly codexModels: readonly CodexModelInfo[] | null;
  readonly reset: () => void;
  readonly checking: boolean;
  readonly auth: Readonly<Record<string, unknown>> | null;
  readonly codexAuth: Readonly<Record<string, unknown>> | null;
  readonly refreshStatus: () => void;
  readonly conversation: AgentConversation;
  /** Some tab's conversation is running. */
  readonly running: boolean;
  readonly send: (text: string, attachments: readonly ImageAttachment[]) => void;
  readonly stop: () => void;
}

const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));
const ignore = () => {};

/**
 * The agent conversations of all tabs: one per tab, with its engine, model and effort, the programs'
 * status, and the processes behind them, started by a first message (or early, for Codex's model
 * list) and ended when their tab, the panel or the page goes away.
 */
export function useAgent({ enabled, cliPath, codexPath, activeTabId, tabIds }: AgentInput): AgentApi {
  const backendRef = useRef<AgentBackend | null>(null);
  const backend = useCallback(() => (backendRef.current ??= chooseAgentBackend()), []);

  // The tables live in a ref, so that host answers arriving later read what is current; a change
  // asks for one render per display frame, since a streamed reply brings many lines per frame.
  const tablesRef = useRef<AgentTables>(emptyAgentTables);
  const [, rerender] = useReducer((count: number) => count + 1, 0);
  const frameRef = useRef<number | null>(null);
  const update = useCallback((change: (tables: AgentTables) => AgentTables) => {
    const next = change(tablesRef.current);
    if (next === tablesRef.current) return;
    tablesRef.current = next;
    if (frameRef.current !== null) return;
    frameRef.current = requestAnimationFrame(() => {
      frameRef.current = null;
      rerender();
    });
  }, []);
  useEffect(
    () => () => {
      if (frameRef.current !== null) cancelAnimationFrame(frameRef.current);
    },
    [],
  );

  const updateConversation = useCallback(
    (id: string, change: (conversation: AgentConversation) => AgentConversation) =>
      update((tables) => {
        const current = tables.conversations[id];
        const next = change(current ?? newAgentConversation());
        if (next === current || (current === undefined && next.items.length === 0 && !next.started)) return tables;
        return { ...tables, conversations: withEntry(tables.conversations, id, next) };
      }),
    [update],
  );

  const codexRef = useRef<CodexClientTable | null>(null);
  const codex = useCallback(
    () =>
      (codexRef.current ??= new CodexClientTable({
        writeLine: (conversationId, line) =>
          void backend()
            .sendRaw({ conversationId, line })
            .catch(() => console.error('agent: sendRaw failed')),
        publish: (id, conversation) =>
          update((tables) => ({ ...tables, conversations: withEntry(tables.conversations, id, conversation) })),
        publishModels: (id, models) =>
          update((tables) => ({ ...tables, codexModels: withEntry(tables.codexModels, id, models) })),
        clientVersion: appVersion,
      })),
    [backend, update],
  );

  const uiText = useUiText();
  const uiTextRef = useRef(uiText);
  uiTextRef.current = uiText;
  const addNotice = useCallback(
    (id: string, text: string) => {
      if (codexRef.current?.owns(id) === true) codexRef.current.notice(id, text);
      else updateConversation(id, (conversation) => withNotice(conversation, text));
    },
    [updateConversation],
  );

  // A program that prints what is not its output format says so once per process, not per line.
  const unreadableShown = useRef(new Set<string>());
  // Stop ends a program that does not end its turn when asked.
  const stopGuardRef = useRef<AgentStopGuard | null>(null);
  const stopGuard = useCallback(
    () =>
      (stopGuardRef.current ??= new AgentStopGuard((id) => {
        backend()
          .kill({ conversationId: id })
          .catch(() => console.error('agent: kill failed'));
        addNotice(id, uiTextRef.current['agent.stopForced']);
      })),
    [backend, addNotice],
  );
  useEffect(() => () => stopGuardRef.current?.settleAll(), []);

  const overridesRef = useRef({});
  const cliPathOverride = pathOverride(cliPath);
  const codexPathOverride = pathOverride(codexPath);
  overridesRef.current = {
    ...(cliPathOverride === undefined ? {} : { cliPathOverride }),
    ...(codexPathOverride === undefined ? {} : { codexPathOverride }),
  };

  const [status, setStatus] = useState<unknown>(null);
  const [checking, setChecking] = useState(false);
  const refreshStatus = useCallback(() => {
    setChecking(true);
    backend()
      .status(overridesRef.current)
      .then(setStatus, () => setStatus({ cli: null, auth: null }))
      .finally(() => setChecking(false));
  }, [backend]);
  useEffect(() => {
    if (enabled) refreshStatus();
  }, [enabled, refreshStatus]);

  const enabledRef = useRef(enabled);
  enabledRef.current = enabled;

  // The processes' lines, exits and failures, while the panel is on.
  useEffect(() => {
    if (!enabled) return;
    return backend().subscribe({
      onLine: (id, line) => {
        const read = readAgentOutputLine(line);
        if (read.unreadable !== null && !unreadableShown.current.has(id)) {
          unreadableShown.current.add(id);
          addNotice(id, uiTextRef.current['agent.unreadableOutput'](read.unreadable));
        }
        if (codexRef.current?.line(id, line) === true) {
          if (tablesRef.current.conversations[id]?.running !== true) stopGuard().settled(id);
          return;
        }
        if (read.endsClaudeTurn) stopGuard().settled(id);
        updateConversation(id, (conversation) => ClaudeConversation(conversation, line));
      },
      onExit: (id) => {
        stopGuard().settled(id);
        unreadableShown.current.delete(id);
        if (codexRef.current?.owns(id) === true) return codexRef.current.exit(id);
        if (tablesRef.current.conversations[id] !== undefined) updateConversation(id, markExited);
      },
      onError: (id, message) => {
        stopGuard().settled(id);
        unreadableShown.current.delete(id);
        if (codexRef.current?.owns(id) === true) return codexRef.current.error(id, message);
        updateConversation(id, (conversation) => markFailed(conversation, message));
      },
    });
  }, [enabled, backend, updateConversation, addNotice, stopGuard]);

  const killStarted = useCallback(
    (onFailure: () => void) => {
      for (const [id, conversation] of Object.entries(tablesRef.current.conversations)) {
        if (conversation.started) backend().kill({ conversationId: id }).catch(onFailure);
      }
    },
    [backend],
  );

  // Tabs that went away take their processes and entries with them.
  const tabIdsText = tabIds.join('\n');
  useEffect(() => {
    if (!enabled) return;
    const open = new Set(tabIdsText.split('\n'));
    for (const id of tabIdsIn(tablesRef.current)) {
      if (open.has(id)) continue;
      if (tablesRef.current.conversations[id]?.started === true) {
        backend()
          .kill({ conversationId: id })
          .catch(() => console.error('agent: kill failed'));
      }
      codexRef.current?.drop(id);
      stopGuardRef.current?.settled(id);
      update((tables) => withoutTab(tables, id));
    }
  }, [enabled, tabIdsText, backend, update]);

  // Switching the panel off ends every conversation.
  const wasEnabled = useRef(enabled);
  useEffect(() => {
    if (wasEnabled.current && !enabled) {
      killStarted(ignore);
      stopGuardRef.current?.settleAll();
      for (const id of Object.keys(tablesRef.current.conversations)) codexRef.current?.drop(id);
      codexRef.current = null;
      update(() => emptyAgentTables);
    }
    wasEnabled.current = enabled;
  }, [enabled, killStarted, update]);

  // A page that goes away leaves no agent running behind it.
  useEffect(() => {
    if (!enabled) return;
    const onPageHide = () => killStarted(ignore);
    window.addEventListener('pagehide', onPageHide);
    return () => window.removeEventListener('pagehide', onPageHide);
  }, [enabled, killStarted]);

  const tables = tablesRef.current;
  const engine: AgentEngine = tables.engines[activeTabId] ?? 'claude';
  const conversation = tables.conversations[activeTabId] ?? newAgentConversation();
  const engineLocked = conversation.items.some((item) => item.kind === 'user');
  const claudePart = claudeStatusOf(status);
  const codexPart = codexStatusOf(status);
  const engines = { claude: availabilityOf(status, claudePart), codex: availabilityOf(status, codexPart) };

  // Codex lists its models only once its process runs, so a tab that picks Codex starts it at once.
  const earlyStarts = useRef(new Set<string>());
  const codexPhase = codexRef.current?.phase(activeTabId) ?? null;
  useEffect(() => {
    const id = activeTabId;
    if (!enabled || engine !== 'codex' || engines.codex !== 'ready' || conversation.started) return;
    if ((codexPhase !== null && codexPhase !== 'boot') || earlyStarts.current.has(id)) return;
    earlyStarts.current.add(id);
    backend()
      .start({ conversationId: id, documentId: id, engine: 'codex', ...overridesRef.current })
      .then(
        () => {
          if (!enabledRef.current || (tablesRef.current.engines[id] ?? 'claude') !== 'codex') {
            backend().kill({ conversationId: id }).catch(ignore);
          } else {
            codex().eager(id, id);
          }
        },
        ignore,
      )
      .finally(() => earlyStarts.current.delete(id));
  }, [enabled, engine, engines.codex, conversation.started, codexPhase, activeTabId, backend, codex]);

  const send = (rawText: string, attachments: readonly ImageAttachment[]) => {
    const text = rawText.trim();
    if (text === '') return;
    const id = activeTabId;
    const model = tables.models[id];
    if (engine === 'codex') {
      const client = codex();
      const effort =
        tables.efforts[id] ??
        (model === undefined
          ? undefined
          : (tables.codexModels[id]?.find((entry) => entry.id === model)?.defaultReasoningEffort ?? undefined));
      const leftBoot = (client.phase(id) ?? 'boot') !== 'boot';
      client.user(
        id,
        text,
        { ...(model === undefined ? {} : { model }), ...(effort === undefined ? {} : { effort }) },
        attachments,
      );
      if (leftBoot || earlyStarts.current.has(id)) return;
      backend()
        .start({ conversationId: id, documentId: id, engine: 'codex', ...overridesRef.current })
        .then(
          () => client.begin(id, id, model ?? null),
          (error: unknown) => client.error(id, failureText(error)),
        );
      return;
    }
    const wasStarted = conversation.started;
    updateConversation(id, (current) => withUserMessage(current, text, attachments));
    void (async () => {
      try {
        if (!wasStarted) {
          await backend().start({
            conversationId: id,
            documentId: id,
            ...(model === undefined ? {} : { model }),
            ...overridesRef.current,
          });
          updateConversation(id, markStarted);
        }
        if (attachments.length > 0) await backend().sendRaw({ conversationId: id, line: claudeUserLine(text, attachments) });
        else await backend().send({ conversationId: id, text });
      } catch (error) {
        updateConversation(id, (current) => markFailed(current, failureText(error)));
      }
    })();
  };

  const stop = () => {
    const id = activeTabId;
    if (conversation.started && conversation.running) stopGuard().asked(id);
    if (codexRef.current?.owns(id) === true) return codexRef.current.interrupt(id);
    backend()
      .stop({ conversationId: id })
      .catch(() => console.error('agent: stop failed'));
    updateConversation(id, markStopped);
  };

  const setEngine = (next: AgentEngine) => {
    if (engineLocked || next === engine) return;
    const id = activeTabId;
    const dropCodex = engine === 'codex' && codexRef.current?.owns(id) === true;
    if (dropCodex) {
      codexRef.current?.drop(id);
      if (conversation.started) backend().kill({ conversationId: id }).catch(ignore);
    }
    update((current) => ({
      conversations: dropCodex ? withoutEntry(current.conversations, id) : current.conversations,
      engines: withEntry(current.engines, id, next),
      models: withoutEntry(current.models, id),
      efforts: withoutEntry(current.efforts, id),
      codexModels: withoutEntry(current.codexModels, id),
    }));
  };

  const setModel = (model: string) => {
    if (engineLocked) return;
    update((current) => ({
      ...current,
      models: withEntry(current.models, activeTabId, model),
      efforts: withoutEntry(current.efforts, activeTabId),
    }));
  };

  const setEffort = (effort: string) => {
    if (engineLocked) return;
    update((current) => ({ ...current, efforts: withEntry(current.efforts, activeTabId, effort) }));
  };

  const reset = () => {
    const id = activeTabId;
    if (conversation.started) backend().kill({ conversationId: id }).catch(ignore);
    codexRef.current?.drop(id);
    update((current) => withoutTab(current, id));
  };

  return {
    availability: engines[engine],
    engines,
    engine,
    setEngine,
    engineLocked,
    model: tables.models[activeTabId] ?? '',
    setModel,
    effort: tables.efforts[activeTabId] ?? '',
    setEffort,
    codexModels: tables.codexModels[activeTabId] ?? null,
    reset,
    checking,
    auth: claudePart?.auth ?? null,
    codexAuth: codexPart?.auth ?? null,
    refreshStatus,
    conversation,
    running: Object.values(tables.conversations).some((entry) => entry.running),
    send,
    stop,
  };
}
