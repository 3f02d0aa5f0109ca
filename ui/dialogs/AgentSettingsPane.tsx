import { useEffect, useRef, useState } from 'react';
import { Button } from '../chrome/Button';
import { copyText, insideApplication } from '../chrome/copyText';
import { engineNames } from '../agent/agentInstall';
import { mcpEndpointOf, registrationTexts, type McpEndpoint } from '../agent/agentRegistration';
import { claudeStatusOf, codexStatusOf, type AgentEngine, type AgentEngineStatus } from '../agent/agentStatus';
import { openExternalUrl } from '../agent/openExternalUrl';
import { useAgentStatusProbe } from '../agent/useAgentStatusProbe';
import { useSettings } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import { invoke } from '../shell';
import { SettingCheckbox, SettingNote, SettingSection } from './SettingRows';
import styles from './SettingsDialog.module.css';

/** How long a copy button says it copied. */
const copiedMarkTime = 1500;

const exampleKeys = ['settings.agent.ex1', 'settings.agent.ex2', 'settings.agent.ex3', 'settings.agent.ex4', 'settings.agent.ex5', 'settings.agent.ex6'] as const;

/** The endpoint while it is asked for, then the answer: an endpoint or null for a server that is down. */
type EndpointState = { k: 'asking' } | { k: 'known'; endpoint: McpEndpoint | null };

function useToolServerEndpoint(inside: boolean): EndpointState {
  const [state, setState] = useState<EndpointState>({ k: 'asking' });
  useEffect(() => {
    if (!inside) return;
    let wanted = true;
    invoke('mcp_endpoint').then(
      (answer) => wanted && setState({ k: 'known', endpoint: mcpEndpointOf(answer) }),
      () => wanted && setState({ k: 'known', endpoint: null }),
    );
    return () => {
      wanted = false;
    };
  }, [inside]);
  return state;
}

/** Which copy button was pressed last, marked for a moment; a later copy takes the mark over. */
function useCopiedMark(): [string | null, (row: string, text: string) => void] {
  const [copied, setCopied] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = (row: string, text: string) => {
    void copyText(text).then(() => {
      clearTimeout(timer.current);
      setCopied(row);
      timer.current = setTimeout(() => setCopied((current) => (current === row ? null : current)), copiedMarkTime);
    });
  };
  return [copied, copy];
}

function CopyButton({ row, text, copied, onCopy }: { row: string; text: string; copied: string | null; onCopy: (row: string, text: string) => void }) {
  const texts = useUiText();
  return (
    <Button variant="secondary" size="xs" data-copy-row={row} onClick={() => onCopy(row, text)}>
      {copied === row ? texts['dialog.agent.copied'] : texts['dialog.agent.copy']}
    </Button>
  );
}

function EngineStatusText({ status, part }: { status: unknown; part: AgentEngineStatus | null }) {
  const text = useUiText();
  if (status === null) return <span data-engine-status="down">…</span>;
  if (part === null || part.cli === null) return <span data-engine-status="down">{text['settings.agent.cliNotFound']}</span>;
  const detected = text['settings.agent.cliDetected'](part.cli.version ?? undefined);
  const login = part.auth === null ? '' : ` · ${part.auth.loggedIn === true ? text['settings.agent.cliLoggedIn'] : text['settings.agent.cliNotLoggedIn']}`;
  return <span data-engine-status="up">{detected + login}</span>;
}

/**
 * The AI Agent category: the built-in panel's switch and the agent programs it uses, the tool
 * server's address, and ways to register that server with outside agent programs.
 */
export function AgentSettingsPane() {
  const text = useUiText();
  const { settings, setSetting } = useSettings();
  const inside = insideApplication();
  const enabled = settings['agent.enabled'];
  const cliPath = settings['agent.cliPath'];
  const codexPath = settings['agent.codexPath'];
  const status = useAgentStatusProbe(inside && enabled, cliPath, codexPath);
  const endpointState = useToolServerEndpoint(inside);
  const endpoint = endpointState.k === 'known' ? endpointState.endpoint : null;
  const registration = registrationTexts(endpoint);
  const [copied, copy] = useCopiedMark();
  const [extensionError, setExtensionError] = useState<string | null>(null);

  const engines: { engine: AgentEngine; key: 'agent.cliPath' | 'agent.codexPath'; path: string; part: AgentEngineStatus | null }[] = [
    { engine: 'claude', key: 'agent.cliPath', path: cliPath, part: claudeStatusOf(status) },
    { engine: 'codex', key: 'agent.codexPath', path: codexPath, part: codexStatusOf(status) },
  ];
  const installExtension = () => {
    setExtensionError(null);
    invoke('install_mcpb').catch((error: unknown) => setExtensionError(String(error)));
  };
  const serverDown = inside && endpointState.k === 'known' && endpoint === null;

  return (
    <>
      <SettingSection title={text['settings.agent.panelSection']}>
        <SettingCheckbox label={text['settings.agent.enable']} settingKey="agent.enabled" note={text['settings.agent.enableNote']} />
        {engines.map(({ engine, key, path, part }) => (
          <div key={engine} className={styles.engine} data-engine={engine} data-dimmed={!enabled}>
            <div className={styles.engineHead}>
              <span className={styles.engineName}>{engineNames[engine]}</span>
              {inside && enabled && <EngineStatusText status={status} part={part} />}
            </div>
            <label className={styles.row}>
              <span className={styles.rowLabel}>{text['settings.agent.pathLabel']}</span>
              <input
                type="text"
                data-setting={key}
                disabled={!enabled}
                placeholder={text['settings.agent.cliPathAuto']}
                value={path}
                onChange={(event) => setSetting(key, event.target.value)}
              />
            </label>
          </div>
        ))}
      </SettingSection>
      <SettingSection title={text['settings.agent.externalSection']}>
        <SettingNote>{text['dialog.agent.intro']}</SettingNote>
        {serverDown && (
          <p className={styles.warning} data-agent-warning="serverDown">
            {text['dialog.agent.serverDown']}
          </p>
        )}
        {endpoint && !endpoint.defaultPort && (
          <p className={styles.warning} data-agent-warning="portFallback">
            {text['dialog.agent.portFallback'](endpoint.port)}
          </p>
        )}
        {inside && (
          <div className={styles.row}>
            <span className={styles.rowLabel}>{text['settings.connStatus']}</span>
            <span data-server-status={endpointState.k === 'asking' ? 'asking' : endpoint ? 'up' : 'down'}>
              {endpointState.k === 'asking' ? '…' : endpoint ? text['settings.connRunning'] : text['settings.connNotRunning']}
            </span>
          </div>
        )}
      </SettingSection>
      <SettingSection title={text['settings.agent.register']}>
        <div className={styles.register} data-register="claude">
          <span className={styles.rowLabel}>Claude Code</span>
          <code className={styles.code}>{registration.claudeCommand}</code>
          <CopyButton row="claude" text={registration.claudeCommand} copied={copied} onCopy={copy} />
        </div>
        <div className={styles.register} data-register="cursor">
          <span className={styles.rowLabel}>Cursor</span>
          <span className={styles.note}>{text['dialog.agent.oneClick']}</span>
          <Button variant="secondary" size="xs" onClick={() => openExternalUrl(registration.cursorLink)}>
            {text['dialog.agent.add']}
          </Button>
        </div>
        <div className={styles.register} data-register="vscode">
          <span className={styles.rowLabel}>VS Code</span>
          <span className={styles.note}>{text['dialog.agent.oneClick']}</span>
          <Button variant="secondary" size="xs" onClick={() => openExternalUrl(registration.vscodeLink)}>
            {text['dialog.agent.add']}
          </Button>
        </div>
        <div className={styles.register} data-register="claudeDesktop">
          <span className={styles.rowLabel}>Claude Desktop</span>
          <span className={styles.note}>{text['dialog.agent.mcpbHint']}</span>
          <Button variant="secondary" size="xs" disabled={!inside} onClick={installExtension}>
            {text['dialog.agent.add']}
          </Button>
        </div>
        {extensionError !== null && (
          <p className={styles.warning} data-agent-warning="extension">
            {text['dialog.agent.mcpbFailed'](extensionError)}
          </p>
        )}
        <div className={styles.register} data-register="other">
          <span className={styles.rowLabel}>{text['dialog.agent.otherClients']}</span>
          <code className={styles.code}>{registration.url}</code>
          <CopyButton row="url" text={registration.url} copied={copied} onCopy={copy} />
        </div>
        <SettingNote>{text['dialog.agent.note']}</SettingNote>
      </SettingSection>
      <SettingSection title={text['settings.agent.examplesTitle']}>
        <SettingNote>{text['settings.agent.examplesIntro']}</SettingNote>
        {exampleKeys.map((key) => (
          <div key={key} className={styles.register}>
            <span className={styles.example}>{text[key]}</span>
            <CopyButton row={key} text={text[key]} copied={copied} onCopy={copy} />
          </div>
        ))}
      </SettingSection>
    </>
  );
}
